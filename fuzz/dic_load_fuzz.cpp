// Dic_Load on any dictionary file: the words follow the line rules, and a
// later load of the same file, after another dictionary, gives them again.
#include <vector>

#include "fuzz_support.h"
#include "generators/dictionary.h"
#include "support/fakes.h"

using namespace tornelle;

namespace {

std::vector<Text> words(const AppState& state) {
    return {state.DicWords.begin(), state.DicWords.begin() + state.DicCount};
}

void load(GeneratorContext ctx, TextView name) {
    Text asked(name);
    Dic_Load(ctx, asked);
    fuzz::check(asked == ctx.state.DicName, "name and DicName agree");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const test::TempDir& folder = fuzz::appFolder();
    folder.write("Dic/fuzz.dic", std::string(fuzz::bytesOf(data, size)));

    test::FakeForm form;
    form.state.AppDir = folder.appDir();
    (void)form.file1.setFolder(folder.appDir() + u"Dic");  // written just above
    load(form.ctx, u"fuzz.dic");
    fuzz::check(form.state.DicName == u"fuzz.dic", "an existing dictionary is used");
    fuzz::check(form.state.DicCount >= 0 && form.state.DicCount <= MaxDicWords,
                "DicCount in range");
    const std::vector<Text> first = words(form.state);
    for (const Text& word : first) {
        fuzz::check(!word.empty(), "no empty word");
        fuzz::check(!startsWith(word, u"//"), "no heading taken for a word");
        fuzz::check(word.find(u'\n') == Text::npos, "a word is one line");
    }
    fuzz::check(form.state.DicWords[MaxDicWords].empty(), "slot 7000 is never written");

    load(form.ctx, u"missing.dic");
    fuzz::check(form.state.DicName == u"sample.dic", "a missing dictionary falls back");
    load(form.ctx, u"fuzz.dic");
    fuzz::check(words(form.state) == first, "the same file gives the same words");
    return 0;
}
