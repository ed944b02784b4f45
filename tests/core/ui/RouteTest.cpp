#include <gtest/gtest.h>

#include <QStringList>

#include "core/ui/Route.h"
#include "platform/ui/ViewController.h"

namespace {

struct NoteInputs {
  QString text;
};

// A route opened before its owner filled it is reported with its name and
// screen and opens nothing; once filled, the hook gets the inputs; emptied
// again, it is back in the unfilled list.
TEST(RouteTest, UnfilledReportsFilledOpensEmptiedReportsAgain) {
  static Route<NoteInputs> note{"testNote", "Notes/NoteViewController"};
  QStringList reports;
  RouteRegistry::setMissingHandler(
      [&](const QString& route, const QString& screen) { reports << route + " " + screen; });
  ViewController from;

  EXPECT_TRUE(RouteRegistry::unfilled().contains("testNote"));
  EXPECT_FALSE(note.open(from, {"first"}));
  EXPECT_EQ(reports, QStringList{"testNote Notes/NoteViewController"});

  QStringList opened;
  note.fill([&](ViewController& at, NoteInputs in) {
    EXPECT_EQ(&at, &from);
    opened << in.text;
  });
  EXPECT_FALSE(RouteRegistry::unfilled().contains("testNote"));
  EXPECT_TRUE(note.open(from, {"second"}));
  EXPECT_EQ(opened, QStringList{"second"});
  EXPECT_EQ(reports.size(), 1);

  note.fill({});
  EXPECT_TRUE(RouteRegistry::unfilled().contains("testNote"));
  EXPECT_FALSE(note.open(from, {"third"}));
  EXPECT_EQ(reports.size(), 2);
  EXPECT_EQ(opened.size(), 1);

  // Without a handler the report is only logged.
  RouteRegistry::setMissingHandler({});
  EXPECT_FALSE(note.open(from, {"fourth"}));
}

}  // namespace
