// The bytes of a text in the files' encoding, for writing test files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/cp932.h"
#include "core/text.h"

namespace tornelle::test {

inline std::string cp932(TextView text) {
    std::string bytes;
    EXPECT_TRUE(cp932Encode(text, bytes));
    return bytes;
}

}  // namespace tornelle::test
