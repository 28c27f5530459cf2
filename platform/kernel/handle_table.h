#pragma once
// Numbers for the objects of one kernel table, from that table's own range. Numbers are
// given out in turn round the range, so a freed number comes back only after every other
// one has been used: a stale handle is refused, not taken for a newer object.
#include <unordered_map>
#include <utility>

namespace platform {

template <class T> class HandleTable {
  public:
    HandleTable(int first, int last) : first_(first), last_(last), next_(first) {}

    // The new object's number, or 0 when every number of the range is taken.
    int Add(T value) {
        const int span = last_ - first_ + 1;
        for (int tried = 0; tried < span; ++tried) {
            const int number = next_;
            next_ = next_ == last_ ? first_ : next_ + 1;
            if (!items_.contains(number)) {
                items_.emplace(number, std::move(value));
                return number;
            }
        }
        return 0;
    }

    T* Find(int number) {
        auto it = items_.find(number);
        return it == items_.end() ? nullptr : &it->second;
    }

    template <class F> void ForEach(F visit) const {
        for (const auto& [number, item] : items_)
            visit(item);
    }

    void Remove(int number) { items_.erase(number); }
    int Count() const { return static_cast<int>(items_.size()); }

  private:
    int first_, last_, next_;
    std::unordered_map<int, T> items_;
};

} // namespace platform
