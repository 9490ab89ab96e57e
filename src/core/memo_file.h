// memo.enc: while the files are sealed, the memo panel's text lives there
// (its stored form, as init.ini's MemoText would hold it, in CP932) and
// init.ini keeps an empty MemoText.
#pragma once

#include <string>

#include "core/app_state.h"
#include "core/file_faults.h"
#include "core/ports.h"

namespace tornelle {

Text memoFilePath(const AppState& state);

// The bytes memo.enc holds sealed: MemoText in CP932, a character that
// CP932 cannot hold written as '?' as init.ini does.
std::string memoBytes(const AppState& state);

// While sealed: MemoText from memo.enc when there is one. One sealed under
// another passphrase is asked for it. One that does not open is left as it
// is for the rest of the run (MemoLeftSealed), the memo panel shows
// nothing, and the user is told.
void loadSealedMemo(AppState& state, Dialogs& dialogs);

// Notes the version of memo.enc that this run has just written, and MemoText
// as the memo it holds.
void rememberMemoFile(AppState& state, const WriteResult& written);

// While sealed: MemoText into memo.enc, replaced whole; Ok also when
// memo.enc is left as it is (MemoLeftSealed) or nothing is sealed. When
// someone else (the other machine of a synced folder) wrote memo.enc since
// this run read or wrote it, its memo is kept too (keptMemo) and MemoText
// holds what was written; one that does not open with the key is left as
// it is, OpenFailed.
[[nodiscard]] FileStatus saveSealedMemo(AppState& state, FileFaults& faults = noFileFaults());

}  // namespace tornelle
