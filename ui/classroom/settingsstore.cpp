// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/classroom/settingsstore.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "ui/classroom/filesaving.h"

namespace {

using namespace std::chrono_literals;

// Far more than these few settings ever take; a larger file is not ours.
constexpr qint64 LargestFile = 64 * 1024;
// Another copy of the program writing at the same moment needs less.
constexpr auto LockWait = 100ms;

QString SettingsPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
         QCoreApplication::organizationName() + u'/' + QCoreApplication::applicationName() +
         QStringLiteral(".conf");
}

// The file's bytes; nothing when it is missing, not a plain file or too large. Opened without
// blocking and checked on the open file, so that nothing swapped in meanwhile can hold the read.
QByteArray ReadPlainFile(const QString& path) {
  const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return {};
  QByteArray content;
  struct stat status = {};
  if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= LargestFile) {
    content.resize(static_cast<qsizetype>(status.st_size));
    qsizetype got = 0;
    while (got < content.size()) {
      const ssize_t read =
          ::read(descriptor, content.data() + got, static_cast<size_t>(content.size() - got));
      if (read <= 0) break;
      got += read;
    }
    content.truncate(got);
  }
  ::close(descriptor);
  return content;
}

// The file's lines by section, in their order, as Qt writes them: "[Ansicht]", then "Zoom=150".
struct Section {
  QString name;
  QStringList lines;  // "key=value"
};

std::vector<Section> Parse(const QByteArray& content) {
  std::vector<Section> sections;
  for (const QString& raw : QString::fromUtf8(content).split(u'\n')) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
    if (line.startsWith(u'[') && line.endsWith(u']'))
      sections.push_back({line.mid(1, line.size() - 2), {}});
    else if (line.contains(u'=')) {
      if (sections.empty()) sections.push_back({QStringLiteral("General"), {}});
      sections.back().lines.append(line);
    }
  }
  return sections;
}

QString KeyOf(const Section& section, const QString& line) {
  const QString name = line.section(u'=', 0, 0).trimmed();
  return section.name == u"General" ? name : section.name + u'/' + name;
}

}  // namespace

QHash<QString, QString> ReadSettings() {
  QHash<QString, QString> settings;
  for (const Section& section : Parse(ReadPlainFile(SettingsPath())))
    for (const QString& line : section.lines)
      settings.insert(KeyOf(section, line), line.section(u'=', 1).trimmed());
  return settings;
}

bool WriteSetting(const QString& key, const QVariant& value) {
  const QString path = SettingsPath();
  const QFileInfo file(path);
  // A special file in the settings' place is the user's; it is neither read nor replaced.
  if (file.exists() && !file.isFile()) return false;
  if (!QDir().mkpath(file.absolutePath())) return false;
  QLockFile lock(path + QStringLiteral(".lock"));
  // A lock file that no process holds is cleared at once; one that a process holds is waited for
  // only briefly.
  lock.setStaleLockTime(1ms);
  if (!lock.tryLock(LockWait)) return false;

  std::vector<Section> sections = Parse(ReadPlainFile(path));
  const QString group = key.contains(u'/') ? key.section(u'/', 0, 0) : QStringLiteral("General");
  const QString name = key.contains(u'/') ? key.section(u'/', 1) : key;
  const QString line = name + u'=' + SettingText(value);
  Section* target = nullptr;
  for (Section& section : sections)
    if (section.name == group) target = &section;
  if (!target) target = &sections.emplace_back(Section{group, {}});
  bool replaced = false;
  for (QString& existing : target->lines) {
    if (KeyOf(*target, existing) != key) continue;
    existing = line;
    replaced = true;
  }
  if (!replaced) target->lines.append(line);

  QByteArray content;
  for (const Section& section : sections) {
    if (!content.isEmpty()) content += '\n';
    content += '[' + section.name.toUtf8() + "]\n";
    for (const QString& entry : section.lines) content += entry.toUtf8() + '\n';
  }
  return WriteWholeFile(path, content).isEmpty();
}
