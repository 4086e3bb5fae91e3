// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// QTEST_MAIN for the widget tests, followed by a wait for the worker threads to leave the process.
// Qt hands parts of large paint jobs to pooled threads, which are detached: when the application
// ends they are told to stop, but may still be unwinding when main returns. The leak checker of
// the sanitizer build stops every thread of the process at exit and can crash on one that is
// half gone, failing a test that passed.

#include <QApplication>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>

inline void WaitForWorkerThreadsToLeave() {
  using namespace std::chrono_literals;
  const auto threadCount = [] {
    std::error_code error;
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task", error);
    return error ? 1 : std::distance(tasks, std::filesystem::directory_iterator());
  };
  // A thread that stays would only cost this one second.
  for (auto waited = 0ms; threadCount() > 1 && waited < 1000ms; waited += 5ms)
    std::this_thread::sleep_for(5ms);
}

#define PULSAR_WIDGET_TEST_MAIN(TestObject)     \
  int main(int argc, char* argv[]) {            \
    int status = 0;                             \
    {                                           \
      QApplication app(argc, argv);             \
      app.setAttribute(Qt::AA_Use96Dpi, true);  \
      TestObject test;                          \
      status = QTest::qExec(&test, argc, argv); \
    }                                           \
    WaitForWorkerThreadsToLeave();              \
    return status;                              \
  }
