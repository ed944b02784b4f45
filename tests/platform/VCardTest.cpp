/*
 * Tests the vCard reader on text of versions 2.1 to 4.0, and the contacts source built on it. The
 * source asks a question, picks a file through callbacks, remembers the answer and the path in
 * UserDefaults, and parses off the main thread. The reader tests pass raw text and compare the
 * contact lists that come back. The source tests inject the question, picker and problem
 * callbacks, then pump Qt events and MainQueue until a read answers. A second source made over the
 * same UserDefaults acts as a new launch.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "TestEnv.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/VCardContactsSource.h"
#include "platform/VCardReader.h"

namespace {

// Keeps only the contacts and drops the isVCard flag, for checks that need nothing else.
QList<Contact> readText(const QByteArray& text) {
  return VCardReader::read(text).contacts;
}

}  // namespace

TEST(VCardReaderTest, ReadsNamesAndNumbersOfEveryVersion) {
  // Each case gives raw bytes and the list they must yield. As the cases show, Contact's first two
  // values come from the first two N fields, the third from FN, and the numbers from the TEL lines
  // in file order.
  const struct {
    const char* name;
    QByteArray text;
    QList<Contact> expected;
  } cases[] = {
      {"2.1 quoted-printable in UTF-8 with a soft break",
       "BEGIN:VCARD\r\nVERSION:2.1\r\n"
       "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E5=BC=A0;=E4=B8=89;;;\r\n"
       "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E5=BC=A0=\r\n=E4=B8=89\r\n"
       "TEL;CELL:138-0013-8000\r\nTEL;HOME:010-12345678\r\nEND:VCARD\r\n",
       {Contact("张", "三", "张三", {"138-0013-8000", "010-12345678"})}},
      {"2.1 in GBK",
       QByteArray("BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=GBK:") + QByteArray::fromHex("c0ee") + ";" +
           QByteArray::fromHex("cbc4") + "\nTEL:13900139000\nEND:VCARD\n",
       {Contact("李", "四", "", {"13900139000"})}},
      {"3.0 folded lines and escapes",
       "BEGIN:VCARD\nVERSION:3.0\nN:Wang;Wu\\, Jr.;;;\nFN:Wang\n  Wu\nitem1.TEL;TYPE=CELL:+86 150\n"
       " 1234 5678\nEND:VCARD\n",
       {Contact("Wang", "Wu, Jr.", "Wang Wu", {"+86 1501234 5678"})}},
      {"4.0 tel URI, no N",
       "BEGIN:VCARD\nVERSION:4.0\nFN:赵六\nTEL;VALUE=uri;TYPE=\"voice,cell\":tel:+86-186-0000-"
       "0000\n"
       "END:VCARD\n",
       {Contact("", "", "赵六", {"+86-186-0000-0000"})}},
      {"no TEL and two cards",
       "BEGIN:VCARD\nVERSION:3.0\nN:无号码;;;;\nEND:VCARD\nBEGIN:VCARD\nVERSION:3.0\nN:;Ann;;;\n"
       "TEL:1\nTEL:2\nEND:VCARD\n",
       {Contact("无号码", "", "", {}), Contact("", "Ann", "", {"1", "2"})}},
  };
  // A folded line loses exactly one leading space. So 'FN:Wang' plus '  Wu' gives 'Wang Wu', and
  // '+86 150' plus ' 1234 5678' gives '+86 1501234 5678'. The 'item1.' group prefix and the 4.0
  // 'tel:' scheme never reach the number.
  for (const auto& c : cases) {
    const VCardReader::Result r = VCardReader::read(c.text);
    // Streaming the case name makes a failure say which input broke.
    EXPECT_TRUE(r.isVCard) << c.name;
    EXPECT_EQ(r.contacts, c.expected) << c.name;
  }
  // A comma-separated line has no BEGIN:VCARD, so it is reported as not a vCard at all rather than
  // as an empty one.
  EXPECT_FALSE(VCardReader::read("name,phone\n张三,13800138000\n").isVCard);
  // Empty input gives an empty list, not an error.
  EXPECT_TRUE(readText("").isEmpty());
}

namespace {

// A source whose question and file dialog the test answers.
class VCardSourceTest : public AppFilesTest {
 protected:
  void SetUp() override {
    AppFilesTest::SetUp();
    // The directory must exist before the defaults file is placed in it. Keeping it there means
    // each test starts with no remembered grant or path.
    ASSERT_TRUE(dir.isValid());
    defaults = std::make_unique<UserDefaults>(dir.filePath("defaults.plist"));
  }
  // Every source made in one test shares `defaults`, so a second make() acts as a relaunch that
  // sees what the first stored. The callbacks answer synchronously from `grant` and `pickPath`,
  // read at each call, and count how often they ran.
  std::unique_ptr<VCardContactsSource> make() {
    return std::make_unique<VCardContactsSource>(
        *defaults,
        [this](std::function<void(VCardContactsSource::Answer)> answer) {
          ++asked;
          answer(grant);
        },
        [this](std::function<void(const QString&)> answer) {
          ++picked;
          answer(pickPath);
        },
        [this](const QString& message) { problems << message; });
  }
  // Truncate lets a rewrite of an existing name replace its content, which the change test relies
  // on. The returned full path is what the picker hands back.
  QString writeFile(const QString& name, const QByteArray& data) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
    return f.fileName();
  }
  // Reads and waits for the answer (parsing runs on another thread).
  std::optional<QList<Contact>> read(VCardContactsSource& source) {
    std::optional<QList<Contact>> out;
    source.readContacts([&](const QList<Contact>& c) { out = c; });
    QElapsedTimer t;
    t.start();
    // Both queues must be pumped for the worker's result to come back. After 5 s the loop gives up
    // and returns nullopt, which the ASSERT_TRUE checks treat as a read that never finished.
    while (!out && t.elapsed() < 5000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      MainQueue::main().drain();
    }
    return out;
  }

  QTemporaryDir dir;
  std::unique_ptr<UserDefaults> defaults;
  // Tests may change this between reads; the question lambda reads it each time it runs.
  VCardContactsSource::Answer grant = VCardContactsSource::Answer::Granted;
  QString pickPath;
  int asked = 0;
  int picked = 0;
  QStringList problems;
};

// One card with family and given names from N and a single number.
const QByteArray kOneCard = "BEGIN:VCARD\nVERSION:3.0\nN:张;三;;;\nTEL:13800138000\nEND:VCARD\n";

}  // namespace

// Yes, then a file: its contacts; the grant and the path are remembered, so
// a new launch reads the file without asking.
TEST_F(VCardSourceTest, AsksOnceThenReadsThePickedFile) {
  pickPath = writeFile("book.vcf", kOneCard);
  auto source = make();
  const auto first = read(*source);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, QList<Contact>{Contact("张", "三", "", {"13800138000"})});
  // The first read asked the question once and opened the picker once.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(picked, 1);

  // A new source over the same defaults. Asked and picked stay at 1 below because the grant and
  // the path were stored.
  auto relaunched = make();
  EXPECT_TRUE(relaunched->contacts().isEmpty());  // nothing read before it is asked
  const auto again = read(*relaunched);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->size(), 1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(picked, 1);
}

// A refusal gives an empty book and holds for the launch; the next launch asks again.
TEST_F(VCardSourceTest, RefusalHoldsUntilTheNextLaunch) {
  grant = VCardContactsSource::Answer::Refused;
  auto source = make();
  // Even a refusal must complete the read, so the caller is never left waiting.
  ASSERT_TRUE(read(*source));
  EXPECT_TRUE(source->isRefused());
  // A second read on the refused source answers empty without asking again; asked stays 1.
  EXPECT_TRUE(read(*source)->isEmpty());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(picked, 0);
  // A new source does not inherit the refusal, so asked rises to 2.
  auto relaunched = make();
  read(*relaunched);
  EXPECT_EQ(asked, 2);
}

// A question that went without an answer is no for that read only: the next
// read asks again, and a yes then reads the file.
TEST_F(VCardSourceTest, AQuestionLeftUnansweredIsAskedAgain) {
  pickPath = writeFile("book.vcf", kOneCard);
  grant = VCardContactsSource::Answer::Unanswered;
  auto source = make();
  const auto first = read(*source);
  ASSERT_TRUE(first) << "the read waits for ever";
  // An unanswered question yields an empty book but does not count as a refusal, and the picker is
  // never opened.
  EXPECT_TRUE(first->isEmpty());
  EXPECT_FALSE(source->isRefused());
  EXPECT_EQ(picked, 0);
  // Changing the answer before the next read works because the lambda reads `grant` at each
  // question.
  grant = VCardContactsSource::Answer::Granted;
  const auto second = read(*source);
  ASSERT_TRUE(second);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(second->size(), 1);
}

// A file that is no vCard: an empty book and a message; an edited file is a
// changed address book.
TEST_F(VCardSourceTest, BadFilesAndChangedFiles) {
  pickPath = writeFile("book.csv", "name,phone\n张三,13800138000\n");
  auto source = make();
  // The read still completes with an empty book, and exactly one message is reported.
  EXPECT_TRUE(read(*source)->isEmpty());
  ASSERT_EQ(problems.size(), 1);
  EXPECT_EQ(problems[0], VCardContactsSource::kNotAVCardText);

  int changes = 0;
  QObject observer;
  // The observer's address is the key that removeObserver uses at the end.
  NotificationCenter::defaultCenter().addObserver(&observer, ContactsSource::kDidChangeNotification,
                                                  [&](const Notification&) { ++changes; });
  // Rewrites the same path the source read. The source must notice the change itself, with no new
  // read asked for.
  writeFile("book.csv", kOneCard);
  QElapsedTimer t;
  t.start();
  while (changes == 0 && t.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    MainQueue::main().drain();
  }
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(source->contacts().size(), 1);
  // Removing the observer is required because its lambda refers to `changes` on this stack, which
  // is gone once the test returns.
  NotificationCenter::defaultCenter().removeObserver(&observer);
}
