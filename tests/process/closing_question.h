// Closing with changes that cannot be saved, so that the program asks
// first: what the tests of the closing question share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_folder.h"

namespace tornelle::test {

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Puts a memo into the panel, makes init.ini a folder and closes, with
// `answer` for the question that follows; gives the question.
inline std::string closeWithAMemoThatCannotBeSaved(ProgramProcess& program,
                                                   const ProgramFolder& folder,
                                                   const std::string& answer) {
    program.send("memo 閉じる前のメモ");
    EXPECT_TRUE(program.waitFor("done memo"));
    std::filesystem::create_directories(folder.dir.file("init.ini/x"));
    program.send("answer " + answer);
    EXPECT_TRUE(program.waitFor("done answer"));
    program.send("close");
    const std::string question = program.waitFor("box ").value_or("");
    EXPECT_TRUE(contains(question, "終了しますか？")) << question;
    return question;
}

}  // namespace tornelle::test
