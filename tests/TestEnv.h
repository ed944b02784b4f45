#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>

// Every test binary runs with its app files in a private temporary folder and
// the main queue on the manual clock.
class TestEnv : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;

  static QString appRoot();
  // Where tests may leave files for people to look at (screenshots).
  static QString outputDir();
  // A loopback port nobody listens on, the same for the whole run, kept so
  // for it: a connection there is refused.
  static quint16 unusedLocalPort();

 private:
  std::unique_ptr<QTemporaryDir> m_dir;
};

// A fixture that gives each test empty app files and a fresh manual clock.
class AppFilesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};
