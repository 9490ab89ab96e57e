// init.ini on a disk that fails its reads (EIO, through the preloaded fault
// library): the real program names it, still makes the monthly backup, and
// closing never writes over the user's memo and settings.
#include <gtest/gtest.h>

#include <filesystem>

#include "program_folder.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(UnreadableSettings, AreNamedBackedUpAroundAndNeverWritten) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's runtime must be the first library: none is preloaded";
    ProgramFolder folder;
    const std::string settings = "\"mine.dic\",\"200001\",0\r\n\"\"\r\n\"the user's memo\"\r\n";
    folder.dir.write("init.ini", settings);
    ProcessOptions options;
    options.environment.push_back(std::string("LD_PRELOAD=") + TORNELLE_FAULT_SHIM);
    options.environment.push_back("TORNELLE_FAULT_DIR=" + folder.dir.path().string() + "/");
    options.environment.push_back("TORNELLE_FAULT_READS_OF=" +
                                  folder.dir.file("init.ini").string());
    options.environment.push_back("TORNELLE_FAULT_ERRNO=5");  // EIO
    auto program = folder.startDriven(options);
    // Told before the window shows, the backup's box just after.
    const std::string backup = program->waitFor("box ").value_or("");
    EXPECT_TRUE(contains(backup, "分のバックアップをとりました")) << backup;
    std::string told;
    for (const std::string& line : program->seen())
        if (line.starts_with("box ") && told.empty()) told = line;
    EXPECT_TRUE(contains(told, "設定ファイルを読み込めませんでした。 " +
                                   folder.dir.file("init.ini").string() +
                                   " (読み取り中に入出力エラーが起きました)"))
        << told;

    program->send("memo 新しいメモ");
    EXPECT_TRUE(program->waitFor("done memo"));
    program->send("answer はい");
    EXPECT_TRUE(program->waitFor("done answer"));
    program->send("close");
    const std::string question = program->waitFor("box ").value_or("");
    EXPECT_TRUE(contains(question,
                         "起動時に読み込めなかった設定ファイル(init.ini)を守るため、"
                         "保存しませんでした。"))
        << question;
    EXPECT_TRUE(exitedWith(program->wait(), 0));
    EXPECT_EQ(folder.dir.read("init.ini"), settings);
}

}  // namespace
}  // namespace tornelle::test
