#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/storage_warnings.h"

namespace vornic {
namespace {

TEST(StorageWarnings, ShowsEachListsProblemUntilItIsStoredAgain) {
  std::vector<std::string> shown;
  StorageWarnings warnings([&](const std::string& text) { shown.push_back(text); });
  const std::string word = "C:\\Users\\Ann\\AppData\\Local\\Vornic\\word.txt";
  const std::string permi = "C:\\windows\\permi.txt";

  warnings.Report("word.txt", ListFileProblem::NotSaved, word);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.back().rfind("Cannot save " + word + ". ", 0), 0u) << shown.back();

  // The same problem again changes nothing on the bar.
  warnings.Report("word.txt", ListFileProblem::NotSaved, word);
  EXPECT_EQ(shown.size(), 1u);

  // One line a list, in the order of the lists' names.
  warnings.Report("permi.txt", ListFileProblem::Unreadable, permi);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown.back().rfind("Cannot read " + permi + " ", 0), 0u) << shown.back();
  EXPECT_NE(shown.back().find(".\r\nCannot save " + word), std::string::npos)
      << shown.back();

  // A list stored again (wherever) drops its line; the other stays.
  warnings.Report("word.txt", ListFileProblem::None, "C:\\windows\\word.txt");
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown.back().rfind("Cannot read " + permi, 0), 0u);
  EXPECT_EQ(shown.back().find("word.txt"), std::string::npos);

  warnings.Report("permi.txt", ListFileProblem::None, permi);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown.back(), "");
  EXPECT_EQ(warnings.Text(), "");
}

TEST(StorageWarnings, SavesThatWorkShowNothing) {
  int shown = 0;
  StorageWarnings warnings([&](const std::string&) { ++shown; });
  warnings.Report("word.txt", ListFileProblem::None, "C:\\windows\\word.txt");
  warnings.Report("permi.txt", ListFileProblem::None, "C:\\windows\\permi.txt");
  EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace vornic
