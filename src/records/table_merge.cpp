#include "records/table_merge.h"

#include <cstddef>
#include <unordered_map>
#include <unordered_set>

namespace tornelle {

namespace {

constexpr std::size_t None = static_cast<std::size_t>(-1);

TextView siteName(const SiteRecord& record) {
    return cellText(record.field[Site]);
}

bool sameRecord(const SiteRecord& a, const SiteRecord& b) {
    return a.field == b.field;
}

// Finds a table's record by site and by its place among the records of that
// name, so that a file naming a site twice still pairs each record with one
// record of the other versions.
class SiteIndex {
  public:
    explicit SiteIndex(const RecordTable& table) : occurrence_(table.size()) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            std::vector<std::size_t>& rows = rows_[siteName(table[i])];
            occurrence_[i] = rows.size();
            rows.push_back(i);
        }
    }
    // The row of the n-th record named `site`, or None.
    std::size_t find(TextView site, std::size_t n) const {
        const auto it = rows_.find(site);
        return it == rows_.end() || n >= it->second.size() ? None : it->second[n];
    }
    std::size_t occurrence(std::size_t row) const { return occurrence_[row]; }

  private:
    std::unordered_map<TextView, std::vector<std::size_t>> rows_;
    std::vector<std::size_t> occurrence_;
};

// A name for the other side's record of a site both changed that no record
// of either side has.
class OtherNames {
  public:
    OtherNames(const RecordTable& ours, const RecordTable& theirs, TextView otherTime)
        : time_(otherTime) {
        for (const RecordTable* table : {&ours, &theirs})
            for (const SiteRecord& record : *table) taken_.insert(Text(siteName(record)));
    }
    Text nameFor(TextView site) {
        const Text head = Text(site) + u" (他の端末 " + time_;
        Text name = head + u")";
        for (long long n = 2; taken_.count(name) != 0; ++n)
            name = head + u" " + numberText(n) + u")";
        taken_.insert(name);
        return name;
    }

  private:
    Text time_;
    std::unordered_set<Text> taken_;
};

}  // namespace

TableMerge mergeTables(const RecordTable& base, const RecordTable& ours, const RecordTable& theirs,
                       TextView otherTime) {
    if (sameRecords(ours, base)) return {theirs, {}};
    if (sameRecords(theirs, base)) return {ours, {}};

    const SiteIndex baseIndex(base);
    const SiteIndex ourIndex(ours);
    const SiteIndex theirIndex(theirs);
    OtherNames otherNames(ours, theirs, otherTime);
    TableMerge merged;

    // What stands at each of this run's records (none: removed), and what
    // follows it: slot 0 is the top, slot i + 1 the place after record i.
    std::vector<const SiteRecord*> kept(ours.size(), nullptr);
    std::vector<std::vector<SiteRecord>> after(ours.size() + 1);
    // The other side's record that stays beside this run's, by its row there.
    std::unordered_map<std::size_t, std::size_t> besideOurs;

    for (std::size_t i = 0; i < ours.size(); ++i) {
        const SiteRecord& our = ours[i];
        const std::size_t n = ourIndex.occurrence(i);
        const std::size_t b = baseIndex.find(siteName(our), n);
        const std::size_t t = theirIndex.find(siteName(our), n);
        const SiteRecord* their = t == None ? nullptr : &theirs[t];
        const bool ourChange = b == None || !sameRecord(our, base[b]);
        const bool theirChange =
            b == None ? their != nullptr : !their || !sameRecord(*their, base[b]);
        if (!theirChange || (their && sameRecord(*their, our))) {
            kept[i] = &our;
        } else if (!ourChange) {
            kept[i] = their;  // none: removed on their side
        } else {
            kept[i] = &our;
            if (their) {
                // Both changed it: neither version is lost.
                besideOurs.emplace(t, i);
                merged.bothChanged.emplace_back(siteName(our));
            }
        }
    }

    // The other side's records this run does not hold, each after the
    // record that comes before it there.
    std::size_t slot = 0;
    for (std::size_t t = 0; t < theirs.size(); ++t) {
        const SiteRecord& their = theirs[t];
        const std::size_t n = theirIndex.occurrence(t);
        if (const auto beside = besideOurs.find(t); beside != besideOurs.end()) {
            slot = beside->second + 1;
            SiteRecord renamed = their;
            renamed.field[Site] = otherNames.nameFor(siteName(their));
            after[slot].insert(after[slot].begin(), std::move(renamed));
            continue;
        }
        if (const std::size_t i = ourIndex.find(siteName(their), n); i != None) {
            slot = i + 1;
            continue;
        }
        const std::size_t b = baseIndex.find(siteName(their), n);
        // Removed here and left as it was there: removed.
        if (b != None && sameRecord(their, base[b])) continue;
        after[slot].push_back(their);
    }

    merged.table.reserve(ours.size() + theirs.size());
    for (std::size_t i = 0; i <= ours.size(); ++i) {
        if (i > 0 && kept[i - 1]) merged.table.push_back(*kept[i - 1]);
        for (SiteRecord& record : after[i]) merged.table.push_back(std::move(record));
    }
    return merged;
}

}  // namespace tornelle
