// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pictures/telescope.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>
#include <QVector3D>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kWidth = 326;
constexpr int kHeight = 100;
// Drawn this many times larger without anti-aliasing and then averaged down: the edges get
// their intermediate greys, and the many small faces of the dish leave no seams between them.
constexpr int kOversampling = 8;
constexpr qreal kAxis = 169.5;  // middle of picture column 169, below the scene's centre

const QColor kSteel(0xA8, 0xA8, 0xA8);
const QColor kDishFace(0x7C, 0x7C, 0x7C);

// The dish: a paraboloid with a focal ratio f/D of 0.38, pointing at the zenith, tilted towards
// the viewer so that its inside shows. Dish coordinates: x to the right, y up, z towards the
// viewer, the origin at the vertex; the picture is their parallel projection.
constexpr qreal kRimRadius = 74;
constexpr qreal kFocalLength = 0.38 * 2 * kRimRadius;
constexpr qreal kDishDepth = kRimRadius * kRimRadius / (4 * kFocalLength);
constexpr qreal kTilt = 12 * M_PI / 180;
constexpr qreal kVertexY = 64;
constexpr qreal kElevationAxleY = 55;
constexpr qreal kTowerX = 100;  // distance of each tower from the axis
constexpr qreal kBogieY = 87;
constexpr qreal kRailY = 96;

const QVector3D kDishAxis(0, std::cos(kTilt), std::sin(kTilt));
const QVector3D kAcross(1, 0, 0);
const QVector3D kAlong(0, std::sin(kTilt), -std::cos(kTilt));  // towards the far rim

QPointF Projected(const QVector3D& point) { return {kAxis + point.x(), kVertexY - point.y()}; }

// Point of the paraboloid at the fraction s of the rim radius and at angle phi about the axis.
QVector3D OnDish(qreal s, qreal phi) {
  return (kAcross * std::cos(phi) + kAlong * std::sin(phi)) * (kRimRadius * s) +
         kDishAxis * (kDishDepth * s * s);
}

QVector3D Focus() { return kDishAxis * kFocalLength; }

void DrawDish(QPainter& painter) {
  constexpr int kRings = 24, kSectors = 96;
  struct Face {
    QPolygonF outline;
    qreal depth;
    bool inside;
  };
  std::vector<Face> faces;
  for (int ring = 0; ring < kRings; ++ring) {
    for (int sector = 0; sector < kSectors; ++sector) {
      const qreal s0 = qreal(ring) / kRings, s1 = qreal(ring + 1) / kRings;
      const qreal phi0 = 2 * M_PI * sector / kSectors, phi1 = 2 * M_PI * (sector + 1) / kSectors;
      const QVector3D corners[] = {OnDish(s0, phi0), OnDish(s1, phi0), OnDish(s1, phi1), OnDish(s0, phi1)};
      Face face{{}, 0, false};
      for (const QVector3D& corner : corners) {
        face.outline << Projected(corner);
        face.depth += corner.z() / 4;
      }
      // The inner normal leans towards the axis; the inside is seen where it points at the viewer.
      const qreal s = (s0 + s1) / 2, phi = (phi0 + phi1) / 2;
      const qreal slope = 2 * kDishDepth * s / kRimRadius;
      const QVector3D normal = kDishAxis - (kAcross * std::cos(phi) + kAlong * std::sin(phi)) * slope;
      face.inside = normal.z() > 0;
      faces.push_back(face);
    }
  }
  std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.depth < b.depth; });
  for (const Face& face : faces) {
    painter.setBrush(face.inside ? kDishFace : kSteel);
    painter.drawPolygon(face.outline);
  }
  // The rim, a circle seen as an ellipse.
  const QPointF rimCentre = Projected(kDishAxis * kDishDepth);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kSteel, 1.6));
  painter.drawEllipse(rimCentre, kRimRadius, kRimRadius * std::sin(kTilt));
  painter.setPen(Qt::NoPen);
}

QPainterPath Bar(QPointF from, QPointF to, qreal width) {
  QPainterPath line(from);
  line.lineTo(to);
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::FlatCap);
  return stroker.createStroke(line);
}

QPainterPath Circle(QPointF centre, qreal radius) {
  QPainterPath circle;
  circle.addEllipse(centre, radius, radius);
  return circle;
}

QPainterPath WithMirror(const QPainterPath& leftHalf) {
  return leftHalf + QTransform(-1, 0, 0, 1, 2 * kAxis, 0).map(leftHalf);
}

// One of the two lattice towers that carry the elevation bearings, with its bogie of wheels.
QPainterPath LeftTower() {
  const qreal x = kAxis - kTowerX;
  const QPointF outerFoot(x - 17, kBogieY), innerFoot(x + 17, kBogieY);
  const QPointF outerHead(x - 5, kElevationAxleY), innerHead(x + 5, kElevationAxleY);
  auto onLeg = [](QPointF foot, QPointF head, qreal y) {
    return foot + (head - foot) * ((kBogieY - y) / (kBogieY - head.y()));
  };
  QPainterPath tower = Bar(outerFoot, outerHead, 2.6) + Bar(innerFoot, innerHead, 2.6);
  const qreal beams[] = {kElevationAxleY + 3, 68, 78, kBogieY};
  for (qreal y : beams) tower += Bar(onLeg(outerFoot, outerHead, y), onLeg(innerFoot, innerHead, y), 1.6);
  for (int panel = 0; panel < 3; ++panel) {
    const qreal top = beams[panel], bottom = beams[panel + 1];
    tower += Bar(onLeg(outerFoot, outerHead, bottom), onLeg(innerFoot, innerHead, top), 1.2);
    tower += Bar(onLeg(innerFoot, innerHead, bottom), onLeg(outerFoot, outerHead, top), 1.2);
  }
  tower += Circle(QPointF(x, kElevationAxleY), 4.5);

  QPainterPath bogie;
  bogie.addRoundedRect(QRectF(x - 22, kBogieY, 44, 5), 1.5, 1.5);
  for (qreal wheel : {-15.0, -5.0, 5.0, 15.0}) bogie += Circle(QPointF(x + wheel, kRailY - 3), 3);
  return tower + bogie;
}

QPainterPath Mount() {
  QPainterPath mount;
  mount.addRect(QRectF(kAxis - 150, kRailY, 300, 2.5));
  mount += Bar(QPointF(kAxis - kTowerX, kBogieY + 1), QPointF(kAxis + kTowerX, kBogieY + 1), 2.4);
  mount += Bar(QPointF(kAxis - kTowerX, kElevationAxleY), QPointF(kAxis + kTowerX, kElevationAxleY), 3.4);
  // The hub of the dish's back structure.
  QPainterPath hub;
  hub.moveTo(kAxis - 16, kVertexY - 4);
  hub.lineTo(kAxis + 16, kVertexY - 4);
  hub.lineTo(kAxis + 9, kVertexY + 4);
  hub.lineTo(kAxis - 9, kVertexY + 4);
  hub.closeSubpath();
  return mount + hub + WithMirror(LeftTower());
}

// The four legs from the rim to the receiver cabin at the focus.
void DrawFeedSupport(QPainter& painter) {
  const QPointF focus = Projected(Focus());
  for (qreal degrees : {45.0, 135.0, 225.0, 315.0}) {
    painter.drawPath(Bar(Projected(OnDish(1, qDegreesToRadians(degrees))), focus, 1.8));
  }
  QPainterPath cabin;
  cabin.addRoundedRect(QRectF(focus.x() - 6.5, focus.y() - 7, 13, 8), 2, 2);
  QPainterPath horn;
  horn.moveTo(focus.x() - 3.5, focus.y());
  horn.lineTo(focus.x() + 3.5, focus.y());
  horn.lineTo(focus.x() + 2, focus.y() + 3.5);
  horn.lineTo(focus.x() - 2, focus.y() + 3.5);
  horn.closeSubpath();
  painter.drawPath(cabin + horn);
}

QImage AveragedDown(const QImage& large) {
  QImage picture(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      int red = 0, green = 0, blue = 0;
      for (int dy = 0; dy < kOversampling; ++dy) {
        const QRgb* row = reinterpret_cast<const QRgb*>(large.constScanLine(y * kOversampling + dy));
        for (int dx = 0; dx < kOversampling; ++dx) {
          const QRgb sample = row[x * kOversampling + dx];
          red += qRed(sample);
          green += qGreen(sample);
          blue += qBlue(sample);
        }
      }
      constexpr int kSamples = kOversampling * kOversampling;
      picture.setPixel(x, y,
                       qRgb((red + kSamples / 2) / kSamples, (green + kSamples / 2) / kSamples,
                            (blue + kSamples / 2) / kSamples));
    }
  }
  return picture;
}

}  // namespace

QImage DrawTelescope() {
  QImage large(kWidth * kOversampling, kHeight * kOversampling, QImage::Format_RGB32);
  large.fill(Qt::black);
  QPainter painter(&large);
  painter.scale(kOversampling, kOversampling);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kSteel);
  painter.drawPath(Mount());
  DrawDish(painter);
  painter.setBrush(kSteel);
  DrawFeedSupport(painter);
  painter.end();
  return AveragedDown(large);
}
