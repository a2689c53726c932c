// The live handles of one kind of WGL object. A handle is the address of
// its record, and a deleted object's record is kept, emptied, for the rest
// of the run: its address is never handed out again, so a deleted handle
// stays refused even when a new object is made after it, as on Windows.
#pragma once

#include <memory>
#include <set>
#include <vector>

namespace handleRegistry {

template <typename Record>
class Registry {
public:
    Record* make() {
        records.push_back(std::make_unique<Record>());
        Record* record = records.back().get();
        live.insert(record);
        return record;
    }

    bool isLive(const Record* record) const { return record && live.count(record) > 0; }

    // What the record held is given up; its address stays taken.
    void retire(Record* record) {
        live.erase(record);
        *record = Record();
    }

private:
    std::vector<std::unique_ptr<Record>> records;  // every one made, in order
    std::set<const Record*> live;
};

}  // namespace handleRegistry
