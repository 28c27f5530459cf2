#pragma once
// The numbers of one table of the layer (memory blocks, files, drawing objects, windows),
// from that table's own range. Numbers are given out in turn round the range, so a freed
// number comes back only after every other one has been used: a stale handle is refused,
// not taken for a newer object. A number finds its object in one step, and an object keeps
// its address while it is in the table. The slots come a chunk at a time as the numbers
// given out reach them, so a table that holds a few objects is small.
#include <array>
#include <cassert>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

template <class T> class HandleTable {
  public:
    // Constant, so that a table is there before any static constructor runs.
    constexpr HandleTable(int first, int last) : first_(first), last_(last), next_(first) {
        assert(first > 0 && first <= last && "a handle range starts above 0 and is not empty");
    }

    // The new object's number, or 0 when every number of the range is taken.
    int Add(T value) {
        const std::size_t range = Index(last_) + 1;
        for (std::size_t tried = 0; tried < range; ++tried) {
            const int number = next_;
            next_ = next_ == last_ ? first_ : next_ + 1;
            const std::size_t index = Index(number);
            if (index / kChunk == chunks_.size()) chunks_.push_back(std::make_unique<Chunk>());
            std::optional<T>& slot = (*chunks_[index / kChunk])[index % kChunk];
            if (!slot) {
                slot.emplace(std::move(value));
                ++count_;
                return number;
            }
        }
        return 0;
    }

    T* Find(int number) {
        if (number < first_ || number > last_) return nullptr;
        const std::size_t index = Index(number);
        if (index / kChunk >= chunks_.size()) return nullptr;
        std::optional<T>& slot = (*chunks_[index / kChunk])[index % kChunk];
        return slot ? &*slot : nullptr;
    }
    const T* Find(int number) const { return const_cast<HandleTable*>(this)->Find(number); }

    template <class F> void ForEach(F visit) const {
        for (const std::unique_ptr<Chunk>& chunk : chunks_)
            for (const std::optional<T>& slot : *chunk)
                if (slot) visit(*slot);
    }

    void Remove(int number) {
        if (!Find(number)) return;
        const std::size_t index = Index(number);
        (*chunks_[index / kChunk])[index % kChunk].reset();
        assert(count_ > 0 && "a table counts fewer objects than it holds");
        --count_;
    }
    int Count() const { return count_; }

  private:
    // Numbers are given out in turn from the first, so the chunks fill in order.
    static constexpr std::size_t kChunk = 64;
    using Chunk = std::array<std::optional<T>, kChunk>;

    std::size_t Index(int number) const { return static_cast<std::size_t>(number - first_); }

    int first_, last_, next_;
    int count_ = 0;
    std::vector<std::unique_ptr<Chunk>> chunks_;
};

} // namespace platform
