/*
 * Checks that ContactSections::group files contacts under Latin initials, using pinyin initials
 * for Chinese names. The titles come out in alphabetical order, and everything else goes into a
 * trailing "#" section. An empty book gives no sections.
 */
#include <gtest/gtest.h>

#include "community/ContactSections.h"

TEST(ContactSectionsTest, PinyinInitialsThenHash) {
  const QList<Contact> book{
      Contact("张", "三", "张三", {"1"}), Contact("", "", "Alice", {"2"}),
      Contact("李", "四", "", {"3"}),     Contact("", "", "123", {"4"}),
      Contact("", "", "", {"5"}),         Contact("安", "", "", {"6"}),
      Contact("", "小明", "", {"7"}),     Contact("bob", "", "", {"8"}),
  };
  // Each section's contacts are flattened to their sortName values joined by commas, so the order
  // inside a section shows up in one string per section.
  const QList<ContactSection> sections = ContactSections::group(book);
  QStringList titles;
  QStringList names;
  for (const ContactSection& s : sections) {
    titles << s.title;
    QStringList inSection;
    for (const Contact& c : s.contacts)
      inSection << ContactSections::sortName(c);
    names << inSection.join(',');
  }
  EXPECT_EQ(titles, (QStringList{"A", "B", "L", "X", "Z", "#"}));
  // Collation order inside a section (an empty name first).
  EXPECT_EQ(names, (QStringList{"安,Alice", "bob", "李", "小明", "张", ",123"}));
  EXPECT_TRUE(ContactSections::group({}).isEmpty());
}
