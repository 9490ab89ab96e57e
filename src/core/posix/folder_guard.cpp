// Modes, owners and groups as POSIX keeps them. A folder that another user
// may write in lets that user read data.dat's successor, or plant data.dat
// as a link, so it is not used (as OpenSSH refuses a key others may read).
#include "core/folder_guard.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/app_files.h"
#include "core/posix/native_path.h"
#include "core/program_folder.h"

namespace tornelle {
namespace {

// Super-block magic numbers of the file systems whose modes are made up by
// the mount (Linux's linux/magic.h and the NTFS drivers).
constexpr long FatMagic = 0x4d44;
constexpr long ExfatMagic = 0x2011BAB0;
constexpr long NtfsMagic = 0x5346544e;
constexpr long Ntfs3Magic = 0x7366746e;
constexpr long FuseMagic = 0x65735546;

// The type /proc/self/mountinfo gives the mount of a device, empty when it
// is not found.
std::string mountType(dev_t device) {
    const std::string id = std::to_string(major(device)) + ":" + std::to_string(minor(device));
    std::ifstream mounts("/proc/self/mountinfo");
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string mountId, parentId, deviceId;
        fields >> mountId >> parentId >> deviceId;
        if (deviceId != id) continue;
        const std::size_t separator = line.find(" - ");
        if (separator == std::string::npos) continue;
        std::istringstream rest(line.substr(separator + 3));
        std::string type;
        rest >> type;
        return type;
    }
    return {};
}

// FAT, exFAT and NTFS keep no modes: what a folder there shows is the
// mount's options, the same for every folder, and checking it says nothing.
// NTFS and exFAT through FUSE (ntfs-3g, exfat-fuse) mount as "fuseblk".
bool keepsModes(const std::string& path, dev_t device) {
    struct statfs info;
    if (::statfs(path.c_str(), &info) != 0) return true;
    const long type = static_cast<long>(info.f_type);
    if (type == FatMagic || type == ExfatMagic || type == NtfsMagic || type == Ntfs3Magic)
        return false;
    if (type != FuseMagic) return true;
    const std::string mount = mountType(device);
    return mount != "fuseblk" && mount != "fuse.ntfs-3g" && mount != "fuse.exfat";
}

// Whether someone other than this user belongs to the group: as a listed
// member, or by having it as their primary group. A group we cannot look up
// may hold anyone.
bool groupHoldsAnotherUser(gid_t group, Text& name) {
    const uid_t self = ::geteuid();
    const passwd* me = ::getpwuid(self);
    const std::string myName = me ? me->pw_name : std::string();
    const struct group* entry = ::getgrgid(group);
    name = entry ? fromPathBytes(entry->gr_name) : numberText(static_cast<long long>(group));
    if (!entry) return true;
    for (char** member = entry->gr_mem; *member; ++member)
        if (myName.empty() || myName != *member) return true;
    bool other = false;
    ::setpwent();
    while (const passwd* user = ::getpwent()) {
        if (user->pw_gid == group && user->pw_uid != self) {
            other = true;
            break;
        }
    }
    ::endpwent();
    return other;
}

}  // namespace

Text installedMarkerPath(const Text& programFolder) {
    return programFolder + u"/../share/tornelle/installed";
}

FolderRefusal folderRefusal(const Text& folder, Text& detail) {
    const std::string path = nativePath(folder);
    struct stat entry;
    if (::lstat(path.c_str(), &entry) != 0) return FolderRefusal::NotAFolder;
    if (S_ISLNK(entry.st_mode) && entry.st_uid != ::geteuid())
        return FolderRefusal::LinkOfAnotherUser;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return FolderRefusal::NotAFolder;
    if (!keepsModes(path, info.st_dev)) return FolderRefusal::None;
    if (info.st_uid != ::geteuid()) return FolderRefusal::OwnedByAnotherUser;
    if (info.st_mode & S_IWOTH) return FolderRefusal::OpenToOthers;
    if ((info.st_mode & S_IWGRP) && groupHoldsAnotherUser(info.st_gid, detail))
        return FolderRefusal::OpenToGroup;
    // data.dat and init.ini may be links the user made (into a synced
    // folder); one that someone else made while the folder was open to them
    // would send the records where that user reads them.
    for (const TextView name : {DataFileName, SettingsFileName}) {
        const Text file = withTrailingSeparator(folder) + Text(name);
        if (::lstat(nativePath(file).c_str(), &entry) == 0 && S_ISLNK(entry.st_mode) &&
            entry.st_uid != ::geteuid()) {
            detail = file;
            return FolderRefusal::LinkOfAnotherUser;
        }
    }
    return FolderRefusal::None;
}

}  // namespace tornelle
