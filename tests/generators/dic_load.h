// The dictionary tests' folder: AppDir with its Dic folder, and the form
// whose list shows it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "generators/dictionary.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace tornelle {

class DicLoad : public testing::Test {
  protected:
    test::TempDir dir;
    test::FakeForm form;

    void SetUp() override {
        form.state.AppDir = dir.appDir();
        std::filesystem::create_directory(dir.file("Dic"));
    }
    // The folder exists (SetUp); each test checks what the list shows.
    void showFolder() { (void)form.file1.setFolder(dir.appDir() + u"Dic"); }
    Text load(Text name) {
        Dic_Load(form.ctx, name);
        return name;
    }
    std::vector<Text> words() const {
        return {form.state.DicWords.begin(), form.state.DicWords.begin() + form.state.DicCount};
    }
};

}  // namespace tornelle
