#pragma once
// ListEdit: the one structural change a list editor of the Owner Center makes in a frame. Every
// list of the pages (service times, automatic rules, classes, the rows of a names box) is drawn
// row by row with its entries edited in place; the row buttons and the add button below the rows
// only ask for a change, and the change is made after the last row has been drawn, so no row is
// drawn from a list that changed under it.
//
//   asked for in the frame            after the last row
//   -------------------------------   ---------------------------------------------------
//   nothing                           nothing
//   remove n                          entry n leaves; the later entries move up
//   move (a, b)                       entries a and b swap places
//   add                               the new entry joins the end
//   more than one of these            only the first of: move, remove, add
//   an index past the end             nothing (the list changed some other way)

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace merovan {

/// What applying a ListEdit did. A removal or a move shifts entries under their row identities, so
/// a text field in the middle of an edit must let go of its text (it would write it back).
enum class ListChange { none, added, removed, moved };

/// True when the change moved entries to other indexes.
constexpr bool shifts_entries(ListChange change) {
    return change == ListChange::removed || change == ListChange::moved;
}

template <class T>
class ListEdit {
public:
    /// A row's Remove button.
    void request_remove(std::size_t index) { remove_ = index; }
    /// A row's Move up (index, index - 1) or Move down (index, index + 1).
    void request_move(std::size_t from, std::size_t to) { move_ = std::pair(from, to); }
    /// The add button under the rows.
    void request_add(T entry) { add_ = std::move(entry); }

    /// Makes the one change asked for (see the table above).
    ListChange apply(std::vector<T>& list) {
        if (move_) {
            const auto [a, b] = *move_;
            if (a >= list.size() || b >= list.size() || a == b) return ListChange::none;
            std::swap(list[a], list[b]);
            return ListChange::moved;
        }
        if (remove_) {
            if (*remove_ >= list.size()) return ListChange::none;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(*remove_));
            return ListChange::removed;
        }
        if (add_) {
            list.push_back(std::move(*add_));
            add_.reset();
            return ListChange::added;
        }
        return ListChange::none;
    }

private:
    std::optional<std::size_t> remove_;
    std::optional<std::pair<std::size_t, std::size_t>> move_;
    std::optional<T> add_;
};

/// "Move up" is offered to every entry but the first.
constexpr bool can_move_up(std::size_t index) { return index > 0; }

/// "Move down" is offered to every entry but the last.
constexpr bool can_move_down(std::size_t index, std::size_t count) { return index + 1 < count; }

}  // namespace merovan
