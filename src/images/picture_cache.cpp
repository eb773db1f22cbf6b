#include "images/picture_cache.hpp"

#include "common/log.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

namespace merovan {
namespace detail {

// The bytes of a "data:" text or a download, with the limits they were decoded within: looked up
// by length and digest, then compared in full.
struct PictureBytesSource {
    std::size_t length = 0;
    std::uint64_t digest = 0;
    int max_side = 0;
    std::int64_t max_pixels = 0;
    PictureBytes bytes;

    bool operator==(const PictureBytesSource& other) const {
        return length == other.length && digest == other.digest && max_side == other.max_side &&
               max_pixels == other.max_pixels && (bytes == other.bytes || *bytes == *other.bytes);
    }
};

// How a picture's pixels count against the budget; shared by the picture's deleter and the cache,
// and read and written under the state's mutex only.
struct PictureAccount {
    std::int64_t pixels = 0;
    bool whole = false;     // decoded at its own size, not shrunk
    bool outgoing = false;  // left out of the budget for its place's replacement
    bool released = false;  // its last holder dropped it
};

struct PictureCacheState {
    using Source = std::variant<PictureFileKey, PictureBytesSource>;
    struct Entry {
        std::uint64_t id = 0;
        Source source;
        PictureSize bound;  // what it was made for
        bool stretch = false;  // made to be stretched over its bound (PictureWant::stretch)
        PictureSize size;   // the picture's, once made
        bool whole = false;
        std::weak_ptr<const ColorImage> picture;
        bool loading = false;  // a worker is making it; others wait until a load ends
        // Held for the workers that waited for a load, until each has looked again: a picture
        // made for another place's bound (or for the largest place) is then still there to take.
        SharedPicture keep;
    };

    std::mutex mutex;
    std::condition_variable_any changed;  // a load ended, or a decode gave back its turn
    std::uint64_t loads_ended = 0;
    int waiting = 0;  // workers waiting for a load to end, or not yet looking again after it
    std::int64_t budget = 0;   // pixels
    std::int64_t in_use = 0;   // pixels of pictures and of pictures being made, less the outgoing ones
    std::int64_t working = 0;  // pixels of working memory held by decodes
    int decoding = 0;          // decodes holding a turn
    std::uint64_t next_id = 1;
    std::vector<Entry> entries;  // a handful: the pictures some place shows or a worker makes
    PictureCache::Digest digest;
};

}  // namespace detail

namespace {

using State = detail::PictureCacheState;
using detail::PictureAccount;
using Failure = PictureFailure;

constexpr std::string_view log_target = "merovan::images";

std::unexpected<Failure> failed(Failure::Kind kind, std::string message) {
    return std::unexpected(Failure{kind, std::move(message)});
}

std::unexpected<Failure> stopped() { return failed(Failure::Kind::stopped, "nobody wants the picture any more"); }

// Returns a picture's pixels to the budget when its last holder drops it. It holds the state
// weakly: the state's own weak holds of its pictures keep this deleter alive, so a strong hold
// would keep the state alive for ever; and a budget whose cache is gone needs nothing back.
struct ReturnPixels {
    std::weak_ptr<State> state;
    std::shared_ptr<PictureAccount> account;
    std::weak_ptr<PictureAccount> replaced;  // the picture left out of the budget for this one

    void operator()(const ColorImage* picture) const {
        delete picture;
        const auto alive = state.lock();
        if (!alive) return;
        const std::lock_guard lock(alive->mutex);
        account->released = true;
        if (!account->outgoing) alive->in_use -= account->pixels;
        // Dropped while the picture it was to replace is still held: that one counts again.
        if (const auto old = replaced.lock(); old && old->outgoing && !old->released) {
            old->outgoing = false;
            alive->in_use += old->pixels;
        }
    }
};

// "67108864 pixels (4 x 4096 x 4096)", the count of largest pictures only when it is a whole one.
std::string budget_text(std::int64_t budget) {
    std::string text = std::to_string(budget) + " pixels";
    if (budget > 0 && budget % picture_pixel_limit == 0)
        text += " (" + std::to_string(budget / picture_pixel_limit) + " x 4096 x 4096)";
    return text;
}

// Pixels taken from the budget for one picture being made: given back if it is not made, else
// handed to the picture, which gives them back when it is dropped.
class Reservation {
public:
    explicit Reservation(std::shared_ptr<State> state) : state_(std::move(state)) {}
    ~Reservation() {
        if (!taken_) return;
        const std::lock_guard lock(state_->mutex);
        state_->in_use -= pixels_;
        if (replaced_ && replaced_->outgoing && !replaced_->released) {
            replaced_->outgoing = false;
            state_->in_use += replaced_->pixels;
        }
    }
    Reservation(const Reservation&) = delete;
    Reservation& operator=(const Reservation&) = delete;

    // Takes `pixels` for a picture of `size`, leaving out the picture `replaces` when they would not
    // fit otherwise and its place alone holds it; else the refusal.
    std::optional<std::string> take(std::int64_t pixels, PictureSize size,
                                    const std::weak_ptr<const ColorImage>& replaces) {
        // Locked before the state: should it be the last hold, it is dropped after the state's
        // mutex is released, as its deleter takes that mutex.
        const SharedPicture old = replaces.lock();
        const std::lock_guard lock(state_->mutex);
        std::int64_t left = state_->budget - state_->in_use;
        std::shared_ptr<PictureAccount> old_account;
        // Held by its place and by `old` here, by nobody else.
        if (pixels > left && old && old.use_count() == 2) {
            const ReturnPixels* deleter = std::get_deleter<ReturnPixels>(old);
            if (deleter != nullptr && !deleter->account->outgoing && deleter->state.lock() == state_) {
                old_account = deleter->account;
                left += old_account->pixels;
            }
        }
        if (pixels > left)
            return "image of " + picture_size_text(size) + " pixels exceeds the budget of " +
                   budget_text(state_->budget) + " for all pictures: " +
                   std::to_string(std::max<std::int64_t>(state_->budget - state_->in_use, 0)) + " pixels are left";
        if (old_account) {
            old_account->outgoing = true;
            state_->in_use -= old_account->pixels;
            replaced_ = std::move(old_account);
        }
        state_->in_use += pixels;
        pixels_ = pixels;
        taken_ = true;
        return std::nullopt;
    }

    SharedPicture hand_over(ColorImage picture, bool whole) {
        auto account = std::make_shared<PictureAccount>();
        account->pixels = std::int64_t{picture.width} * picture.height;
        account->whole = whole;
        {
            const std::lock_guard lock(state_->mutex);
            state_->in_use += account->pixels - pixels_;
        }
        taken_ = false;
        auto* owned = new ColorImage(std::move(picture));
        // From here the deleter gives the pixels back, even when making the holder fails.
        return SharedPicture(owned, ReturnPixels{state_, std::move(account), replaced_});
    }

private:
    std::shared_ptr<State> state_;
    std::int64_t pixels_ = 0;
    bool taken_ = false;
    std::shared_ptr<PictureAccount> replaced_;
};

// A decode's turn for its working memory (the header's table), given back when it ends.
class Turn {
public:
    explicit Turn(State& state) : state_(state) {}
    ~Turn() {
        if (!taken_) return;
        {
            const std::lock_guard lock(state_.mutex);
            --state_.decoding;
            state_.working -= pixels_;
        }
        state_.changed.notify_all();
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

    // Waits until `pixels` fit beside the decodes under way, or none runs; false once `stop` is.
    bool take(std::int64_t pixels, const std::stop_token& stop) {
        std::unique_lock lock(state_.mutex);
        const bool given = state_.changed.wait(lock, stop, [&] {
            return state_.decoding == 0 || state_.working + pixels <= working_limit_pixels;
        });
        if (!given) return false;
        ++state_.decoding;
        state_.working += pixels;
        pixels_ = pixels;
        taken_ = true;
        return true;
    }

private:
    State& state_;
    std::int64_t pixels_ = 0;
    bool taken_ = false;
};

std::expected<SharedPicture, Failure> decode_for(const std::shared_ptr<State>& state, std::string_view bytes,
                                                 const PictureWant& want) {
    if (want.stop.stop_requested()) return stopped();
    const auto header = read_picture_size(bytes);
    if (!header) return failed(Failure::Kind::decode, header.error());
    const PictureSize stored = *header;
    // A picture to be stretched is decoded covering its bound, its own shape kept, then shrunk to
    // the bound on each side; that larger decode is working memory only.
    const PictureSize decode_bound = want.stretch ? stretch_decode_bound(stored, want.bound) : want.bound;
    const auto cost = picture_decode_cost(bytes, want.limits, decode_bound);
    if (!cost) return failed(Failure::Kind::decode, cost.error());
    const PictureSize made = want.stretch ? stretch_picture_size(stored, want.bound) : fit_picture_size(stored, want.bound);
    std::int64_t made_pixels = cost->picture_pixels;  // the larger of both ways up
    if (want.stretch) {
        const PictureSize turned = stretch_picture_size(transposed(stored), want.bound);
        made_pixels = std::max(made.width * made.height, turned.width * turned.height);
    }
    Reservation reservation(state);
    if (auto refused = reservation.take(made_pixels, made, want.replaces))
        return failed(Failure::Kind::decode, std::move(*refused));
    std::expected<ColorImage, std::string> picture = std::unexpected(std::string());
    {
        Turn turn(*state);  // given back as soon as the decode (and the stretch's shrink) ends
        if (!turn.take(cost->working_pixels + (want.stretch ? cost->picture_pixels : 0), want.stop)) return stopped();
        picture = decode_color_image(bytes, want.limits, decode_bound);
        if (picture && want.stretch)
            picture = shrink_picture(*picture, stretch_picture_size({picture->width, picture->height}, want.bound));
    }
    if (!picture) return failed(Failure::Kind::decode, std::move(picture.error()));
    const PictureSize size{picture->width, picture->height};
    log::debug(log_target, "decoded image " + std::string(want.place) + ": " + picture_size_text(stored) +
                               " pixels at " + picture_size_text(size));
    const bool whole = size == stored || size == transposed(stored);
    return reservation.hand_over(std::move(*picture), whole);
}

// A held picture shrunk to the want's bound.
std::expected<SharedPicture, Failure> shrink_held(const std::shared_ptr<State>& state, const ColorImage& held,
                                                  const PictureWant& want) {
    const PictureSize from{held.width, held.height};
    const PictureSize target = want.stretch ? stretch_picture_size(from, want.bound) : fit_picture_size(from, want.bound);
    Reservation reservation(state);
    if (auto refused = reservation.take(target.width * target.height, target, want.replaces))
        return failed(Failure::Kind::decode, std::move(*refused));
    auto shrunk = shrink_picture(held, target);
    if (!shrunk) return failed(Failure::Kind::decode, std::move(shrunk.error()));
    log::debug(log_target, "shrank image " + std::string(want.place) + " from " + picture_size_text(from) + " to " +
                               picture_size_text(target) + " pixels");
    return reservation.hand_over(std::move(*shrunk), false);
}

// What a want can take from the pictures held (the header's steps 1 to 3).
struct Choice {
    const State::Entry* entry = nullptr;
    bool shrink = false;
    bool loading = false;  // another worker is loading the source
};

Choice choose(const State& state, const State::Source& source, const PictureWant& want) {
    Choice choice;
    const State::Entry* larger = nullptr;
    for (const State::Entry& entry : state.entries) {
        if (!(entry.source == source)) continue;
        if (entry.loading) {
            choice.loading = true;
            continue;
        }
        // A picture made to be stretched has another shape than one made to keep its own, unless
        // it was not shrunk at all: then it is the same picture either way.
        if (entry.stretch != want.stretch && !entry.whole) continue;
        // The picture this bound would give: made for the same bound, or for one whose change
        // leaves it as it is, or decoded whole and within this bound.
        if (!needs_new_decode(entry.size, entry.bound, want.bound) ||
            (entry.whole && fits_within(entry.size, want.bound))) {
            choice.entry = &entry;
            return choice;
        }
        if (!fits_within(entry.size, want.bound) &&
            (larger == nullptr || entry.size.width * entry.size.height < larger->size.width * larger->size.height))
            larger = &entry;
    }
    // Another worker's load may be the very picture wanted: it is waited for before one is shrunk.
    if (larger != nullptr && !choice.loading) {
        choice.entry = larger;
        choice.shrink = true;
    }
    return choice;
}

// Ends the load of entry `id`: it holds its picture from now on, or is forgotten after a failure
// (so the next request loads again). Wakes the waiters.
void end_load(State& state, std::uint64_t id, const SharedPicture& picture) {
    {
        const std::lock_guard lock(state.mutex);
        const auto entry = std::ranges::find(state.entries, id, &State::Entry::id);
        if (entry != state.entries.end()) {
            if (picture) {
                const ReturnPixels* deleter = std::get_deleter<ReturnPixels>(picture);
                entry->loading = false;
                entry->picture = picture;
                if (state.waiting > 0) entry->keep = picture;
                entry->size = {picture->width, picture->height};
                entry->whole = deleter != nullptr && deleter->account->whole;
            } else {
                state.entries.erase(entry);
            }
        }
        ++state.loads_ended;
    }
    state.changed.notify_all();
}

using Load = std::function<std::expected<SharedPicture, Failure>(const PictureWant&)>;

// The picture of `source` for `want`: one held (the header's steps 1 to 4), else what `load` makes
// for the want. With a shared bound, the picture is first had for that bound (decoded once for every
// place) and this place's copy is shrunk from it.
std::expected<SharedPicture, Failure> share(const std::shared_ptr<State>& state, const State::Source& source,
                                            const PictureWant& want, const Load& load) {
    SharedPicture shared;  // the picture at the shared bound, held until this place's copy is made
    SharedPicture held;    // released after the mutex: were it the last hold, its deleter takes the mutex
    std::vector<SharedPicture> no_longer_kept;  // the same
    std::uint64_t id = 0;
    bool waited = false;
    for (;;) {
        bool fetch_shared = false;
        {
            std::unique_lock lock(state->mutex);
            // This worker has looked again after its wait; the last one to do so ends every keep.
            const auto looked = [&] {
                if (!std::exchange(waited, false) || --state->waiting > 0) return;
                for (State::Entry& entry : state->entries)
                    if (entry.keep) no_longer_kept.push_back(std::move(entry.keep));
            };
            for (;;) {
                if (want.stop.stop_requested()) {
                    looked();
                    return stopped();
                }
                std::erase_if(state->entries,
                              [](const State::Entry& entry) { return !entry.loading && entry.picture.expired(); });
                const Choice choice = choose(*state, source, want);
                if (choice.entry != nullptr) held = choice.entry->picture.lock();
                looked();
                if (choice.entry != nullptr) {
                    if (!held) continue;  // dropped just now: look again
                    if (!choice.shrink) return held;
                } else if (choice.loading) {
                    const std::uint64_t seen = state->loads_ended;
                    ++state->waiting;
                    waited = true;
                    state->changed.wait(lock, want.stop, [&] { return state->loads_ended != seen; });
                    continue;
                } else if (want.shared_bound && *want.shared_bound != want.bound && !shared) {
                    fetch_shared = true;
                    break;
                }
                id = state->next_id++;
                state->entries.push_back({id, source, want.bound, want.stretch, {}, false, {}, true, {}});
                break;
            }
        }
        if (!fetch_shared) break;
        PictureWant at_shared = want;
        at_shared.bound = *want.shared_bound;
        at_shared.shared_bound.reset();
        auto picture = share(state, source, at_shared, load);
        if (!picture) return picture;
        shared = std::move(*picture);  // held: the next look finds it and shrinks it for this place
    }
    std::expected<SharedPicture, Failure> made = stopped();
    try {
        made = held ? shrink_held(state, *held, want) : load(want);
    } catch (...) {
        end_load(*state, id, nullptr);
        throw;
    }
    held.reset();
    end_load(*state, id, made ? *made : nullptr);
    return made;
}

}  // namespace

std::optional<PictureFileKey> picture_file_key(const std::filesystem::path& path) {
    std::error_code error;
    PictureFileKey key;
    key.path = std::filesystem::canonical(path, error);
    if (error) return std::nullopt;
    key.modified = std::filesystem::last_write_time(key.path, error);
    if (error) return std::nullopt;
    key.bytes = std::filesystem::file_size(key.path, error);
    if (error) return std::nullopt;
    return key;
}

PictureCache::PictureCache(std::int64_t budget_pixels, Digest digest) : state_(std::make_shared<State>()) {
    state_->budget = budget_pixels;
    state_->digest = digest ? std::move(digest) : Digest([](std::string_view bytes) -> std::uint64_t {
        return std::hash<std::string_view>{}(bytes);
    });
}

PictureCache::~PictureCache() = default;

void PictureCache::set_budget(std::int64_t budget_pixels) {
    const std::lock_guard lock(state_->mutex);
    state_->budget = budget_pixels;
}

std::expected<SharedPicture, PictureFailure> PictureCache::share_file(
    const PictureFileKey& key, const PictureWant& want,
    const std::function<std::expected<std::string, std::string>()>& read) {
    return share(state_, key, want, [&](const PictureWant& wanted) -> std::expected<SharedPicture, Failure> {
        const auto bytes = read();
        if (!bytes) return failed(Failure::Kind::read, bytes.error());
        return decode_for(state_, *bytes, wanted);
    });
}

std::expected<SharedPicture, PictureFailure> PictureCache::share_bytes(PictureBytes bytes, const PictureWant& want) {
    if (!bytes) bytes = std::make_shared<const std::string>();
    const std::string_view view = *bytes;
    const detail::PictureBytesSource source{view.size(), state_->digest(view), want.limits.max_side,
                                            want.limits.max_pixels, bytes};
    return share(state_, source, want, [&](const PictureWant& wanted) { return decode_for(state_, view, wanted); });
}

std::expected<SharedPicture, std::string> PictureCache::decode(std::string_view bytes, const PictureWant& want) {
    auto picture = decode_for(state_, bytes, want);
    if (!picture) return std::unexpected(std::move(picture.error().message));
    return std::move(*picture);
}

std::expected<SharedPicture, std::string> PictureCache::decode(std::string_view bytes, const PictureLimits& limits) {
    PictureWant want;
    want.limits = limits;
    return decode(bytes, want);
}

std::int64_t PictureCache::pixels_in_use() const {
    const std::lock_guard lock(state_->mutex);
    return state_->in_use;
}

}  // namespace merovan
