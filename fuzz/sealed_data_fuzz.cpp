// Data_Load on any data.enc of a sealed folder, then Ok_Item: a file that
// does not open with the key is never written over, and one that does
// (the input's rest sealed under the key) reads back after the save. The
// first byte picks the file: the rest as it is, the rest behind the key's
// own header (so the nonce, the ciphertext and the tag are what varies),
// or the rest sealed under the key.
#include <memory>
#include <string>
#include <vector>

#include "core/sealed_file.h"
#include "core/sealing.h"
#include "fuzz_support.h"
#include "record_checks.h"
#include "records/record_file.h"
#include "support/fakes.h"

using namespace tornelle;
using namespace tornelle::fuzz;

namespace {

// The cheapest derivation libsodium allows, with a fixed salt: every run
// opens its files with the same key, derived once.
const std::shared_ptr<const SealKey>& fuzzKey() {
    static const std::shared_ptr<const SealKey> key = [] {
        KeyDerivation derivation;
        derivation.opslimit = 1;
        derivation.memlimit = 8192;
        derivation.salt.fill(0x5a);
        return std::shared_ptr<const SealKey>(SealKey::derive("fuzz", derivation));
    }();
    return key;
}

// Bytes 0-37: the magic, the version, the derivation and the salt.
constexpr std::size_t KeyHeaderSize = 38;

std::string fileFor(std::uint8_t mode, std::string rest) {
    const SealKey& key = *fuzzKey();
    switch (mode % 3) {
        case 0:
            return rest;
        case 1: {
            const std::string header = key.seal("").substr(0, KeyHeaderSize);
            return rest.size() < KeyHeaderSize ? header + rest
                                               : header + rest.substr(KeyHeaderSize);
        }
        default:
            return key.seal(rest);
    }
}

void load(test::FakeForm& form, const test::TempDir& folder) {
    form.state.AppDir = folder.appDir();
    form.state.Sealing = fuzzKey();
    Data_Load(form.state, form.list1, form.dialogs);
    checkList(form);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(fuzzKey() != nullptr, "the fuzz key is derived");
    if (size == 0) return 0;
    const test::TempDir& folder = freshAppFolder();
    const std::string file = fileFor(data[0], std::string(bytesOf(data + 1, size - 1)));
    const std::string name(SealedDataFileName.begin(), SealedDataFileName.end());
    folder.write(name, file);
    const ReadResult plain =
        readPlainFile(fuzzKey().get(), folder.appDir() + Text(SealedDataFileName));
    const bool opens = plain.status == FileStatus::Ok;
    check(opens || data[0] % 3 != 2, "a file sealed under the key opens");

    test::FakeForm first;
    load(first, folder);
    check(folder.read(name) == file, "reading data.enc leaves it as it was");
    if (!opens) {
        // Refused or not: a file that did not open stays as it was.
        (void)Ok_Item(first.ctx);
        check(folder.read(name) == file, "a data.enc that does not open is never written over");
        return 0;
    }
    const std::vector<Record> records = keptRecords(first.state);
    check(static_cast<bool>(Ok_Item(first.ctx)), "a table read from a sealed file saves");
    check(folder.read(name) != file, "a save seals under a new nonce");

    test::FakeForm second;
    load(second, folder);
    check(readsAsUtf8(plain.bytes) || keptRecords(second.state) == records,
          "the saved records read back the same");
    return 0;
}
