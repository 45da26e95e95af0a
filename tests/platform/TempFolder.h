/*
 * Gives each test its own folder under the system's temporary directory and a helper to put files
 * in it. A derived fixture that overrides SetUp must call this one first.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "korvel/storage/AtomicFile.h"

namespace dashvale::testing {

/// A fresh, empty data folder per test, removed afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "dashvale-platform-XXXXXX").string();
        // mkdtemp replaces the X's in place, so `pattern` holds the real name only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void WriteFile(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(korvel::AtomicFile::Write(folder / name, text));
    }

    std::filesystem::path folder;
};

}  // namespace dashvale::testing
