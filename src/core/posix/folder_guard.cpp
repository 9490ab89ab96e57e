// Modes, owners and groups as POSIX keeps them. A folder that another user
// may write in lets that user read data.dat's successor, or plant data.dat
// as a link, so it is not used (as OpenSSH refuses a key others may read).
#include "core/folder_guard.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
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

// POSIX ACLs as Linux keeps them in the folder's system.posix_acl_access
// attribute: a version, then entries of a tag, the permissions and the
// user or group they name, all little-endian.
constexpr std::uint32_t AclVersion = 2;
constexpr std::uint16_t AclUser = 0x02, AclGroupObject = 0x04, AclGroup = 0x08, AclMask = 0x10;
constexpr std::uint16_t AclWrite = 0x02;

struct AclEntry {
    std::uint16_t tag = 0;
    std::uint16_t permissions = 0;
    std::uint32_t id = 0;
};

std::uint32_t littleEndian(const unsigned char* bytes, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

// The folder's ACL entries beyond its modes; none where the file system
// keeps no ACLs or the folder has only its modes.
std::vector<AclEntry> aclEntries(const std::string& path) {
    std::vector<unsigned char> bytes(4096);
    const ssize_t size =
        ::getxattr(path.c_str(), "system.posix_acl_access", bytes.data(), bytes.size());
    std::vector<AclEntry> entries;
    if (size < 4 || littleEndian(bytes.data(), 4) != AclVersion) return entries;
    for (ssize_t at = 4; at + 8 <= size; at += 8) {
        const unsigned char* entry = bytes.data() + at;
        entries.push_back({static_cast<std::uint16_t>(littleEndian(entry, 2)),
                           static_cast<std::uint16_t>(littleEndian(entry + 2, 2)),
                           littleEndian(entry + 4, 4)});
    }
    return entries;
}

// Whether the folder's ACL or its group lets another user write in it: a
// named user, or a group that holds another user (the owning group or a
// named one), with write allowed by the mask. With an ACL the mode's group
// bits show the mask; the owning group's entry is what that group may do.
FolderRefusal othersByGroupOrAcl(const std::string& path, const struct stat& info, Text& detail) {
    const std::vector<AclEntry> entries = aclEntries(path);
    std::uint16_t mask = AclWrite;
    bool ownGroupWrites = info.st_mode & S_IWGRP;
    for (const AclEntry& entry : entries) {
        if (entry.tag == AclMask) mask = entry.permissions;
        if (entry.tag == AclGroupObject) ownGroupWrites = entry.permissions & AclWrite;
    }
    if (!(mask & AclWrite)) return FolderRefusal::None;
    if (ownGroupWrites && groupHoldsAnotherUser(info.st_gid, detail))
        return FolderRefusal::OpenToGroup;
    for (const AclEntry& entry : entries) {
        if (!(entry.permissions & AclWrite)) continue;
        if (entry.tag == AclUser && entry.id != ::geteuid()) return FolderRefusal::OpenToOthers;
        if (entry.tag == AclGroup && groupHoldsAnotherUser(entry.id, detail))
            return FolderRefusal::OpenToGroup;
    }
    return FolderRefusal::None;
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
    if (const FolderRefusal group = othersByGroupOrAcl(path, info, detail);
        group != FolderRefusal::None)
        return group;
    // data.dat and init.ini may be links the user made (into a synced
    // folder); one that someone else made while the folder was open to them
    // would send the records where that user reads them. A file or folder
    // of the program's that someone else owns was planted by that user, who
    // may rewrite it.
    for (const TextView name : {DataFileName, SettingsFileName, DicFolderName, AddressFileName}) {
        const Text file = withTrailingSeparator(folder) + Text(name);
        if (::lstat(nativePath(file).c_str(), &entry) != 0 || entry.st_uid == ::geteuid()) continue;
        detail = file;
        return S_ISLNK(entry.st_mode) ? FolderRefusal::LinkOfAnotherUser
                                      : FolderRefusal::OwnedByAnotherUser;
    }
    return FolderRefusal::None;
}

}  // namespace tornelle
