#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "TestEnv.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

// The window as shown and, below it, the rest of the content of its largest
// visible scroll view that goes on past its bottom (a screen's list), as far as
// the content can be scrolled: a row that cannot be reached does not show.
// The scroll view is put back where it was.
inline QImage grabWithWholeContent(Window* window) {
  QImage shot = window->grab().toImage();
  ScrollView* list = nullptr;
  double area = 0;
  for (ScrollView* sv : window->findChildren<ScrollView*>()) {
    const QSizeF size = sv->bounds().size();
    if (!Touch::isVisibleToUser(sv) || sv->maximumOffset().y() <= sv->minimumOffset().y()) continue;
    if (size.width() * size.height() > area) {
      area = size.width() * size.height();
      list = sv;
    }
  }
  if (!list) return shot;
  const QPointF start = list->contentOffset();
  const QRect place = list->convertRect(list->bounds(), window).toAlignedRect() & shot.rect();
  if (place.isEmpty()) return shot;
  QList<QImage> pages;
  for (double y = list->minimumOffset().y() + place.height();; y += place.height()) {
    const double offset = std::min(y, list->maximumOffset().y());
    const double fresh = place.height() - (y - offset);  // rows not shown yet
    list->setContentOffset(QPointF(start.x(), offset));
    const QImage page = window->grab(place).toImage();
    pages << page.copy(0, page.height() - int(fresh), page.width(), int(fresh));
    if (offset >= list->maximumOffset().y()) break;
  }
  list->setContentOffset(start);
  int height = shot.height();
  for (const QImage& p : pages)
    height += p.height();
  QImage whole(shot.width(), height, shot.format());
  whole.fill(Qt::black);
  QPainter painter(&whole);
  painter.drawImage(0, 0, shot);
  int y = shot.height();
  for (const QImage& p : pages) {
    painter.drawImage(place.x(), y, p);
    y += p.height();
  }
  return whole;
}

// A shown phone-sized window on the manual animation clock.
class UiTest : public AppFilesTest {
 protected:
  void SetUp() override {
    AppFilesTest::SetUp();
    AnimationClock::useManualClock(true);
    Screen::setMainScreenSize(QSizeF(375, 667));
    window = std::make_unique<Window>();
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    window.reset();
    AnimationClock::advance(0);
    AppFilesTest::TearDown();
  }
  static void advance(double seconds) { AnimationClock::advance(seconds); }
  std::unique_ptr<Window> window;
};
