#include "images/picture_cache.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

namespace merovan {
namespace detail {

// The identity of a picture's bytes, with the limits they were decoded within. Two different
// pictures of one length that agree in all 64 bits of the digest are not a case to plan for.
struct PictureBytesKey {
    std::size_t length = 0;
    std::size_t digest = 0;
    int max_side = 0;
    std::int64_t max_pixels = 0;

    bool operator==(const PictureBytesKey&) const = default;
};

struct PictureCacheState {
    using Key = std::variant<PictureFileKey, PictureBytesKey>;
    struct Entry {
        Key key;
        std::weak_ptr<const ColorImage> picture;
        bool loading = false;  // a worker is loading it; others wait for `loaded`
    };

    std::mutex mutex;
    std::condition_variable loaded;  // a load ended
    std::int64_t budget = 0;         // pixels
    std::int64_t in_use = 0;         // pixels of live pictures and of decodes under way
    std::vector<Entry> entries;      // a handful: the pictures some place shows or a worker loads
};

}  // namespace detail

namespace {

using State = detail::PictureCacheState;

void give_back(State& state, std::int64_t pixels) {
    const std::lock_guard lock(state.mutex);
    state.in_use -= pixels;
}

// Returns a picture's pixels to the budget when its last holder drops it. It holds the state
// weakly: the state's own weak holds of its pictures keep this deleter alive, so a strong hold
// would keep the state alive for ever; and a budget whose cache is gone needs nothing back.
struct ReturnPixels {
    std::weak_ptr<State> state;
    std::int64_t pixels = 0;

    void operator()(const ColorImage* picture) const {
        delete picture;
        if (const auto alive = state.lock()) give_back(*alive, pixels);
    }
};

// Pixels taken from the budget for one decode: given back if the decode fails, else handed to the
// picture, which gives them back when it is dropped.
class Reservation {
public:
    Reservation(std::shared_ptr<State> state, std::int64_t pixels) : state_(std::move(state)), pixels_(pixels) {}
    ~Reservation() {
        if (state_) give_back(*state_, pixels_);
    }
    Reservation(const Reservation&) = delete;
    Reservation& operator=(const Reservation&) = delete;

    SharedPicture hand_over(ColorImage picture) {
        const auto decoded = static_cast<std::int64_t>(picture.width) * picture.height;
        if (decoded != pixels_) {  // the decoders check the size against the header's: not expected
            const std::lock_guard lock(state_->mutex);
            state_->in_use += decoded - pixels_;
            pixels_ = decoded;
        }
        auto* owned = new ColorImage(std::move(picture));
        // From here the deleter gives the pixels back, even when making the holder fails.
        ReturnPixels give_back_later{std::exchange(state_, nullptr), pixels_};
        return SharedPicture(owned, std::move(give_back_later));
    }

private:
    std::shared_ptr<State> state_;
    std::int64_t pixels_;
};

// "67108864 pixels (4 x 4096 x 4096)", the count of largest pictures only when it is a whole one.
std::string budget_text(std::int64_t budget) {
    std::string text = std::to_string(budget) + " pixels";
    if (budget > 0 && budget % picture_pixel_limit == 0)
        text += " (" + std::to_string(budget / picture_pixel_limit) + " x 4096 x 4096)";
    return text;
}

std::vector<State::Entry>::iterator find_entry(State& state, const State::Key& key) {
    return std::ranges::find_if(state.entries, [&](const State::Entry& entry) { return entry.key == key; });
}

// Marks the end of a load, with its picture when it gave one, and wakes the waiters.
void end_load(State& state, const State::Key& key, const std::optional<SharedPicture>& picture) {
    {
        const std::lock_guard lock(state.mutex);
        const auto entry = find_entry(state, key);
        if (entry != state.entries.end()) {
            entry->loading = false;
            if (picture) entry->picture = *picture;
        }
    }
    state.loaded.notify_all();
}

// The picture of `key` that some place still holds, else what `load` gives (then shared), else
// nothing. Only one worker loads a key at a time; the others wait for it, then take its picture
// or, after a failure, load it themselves.
std::optional<SharedPicture> share(State& state, const State::Key& key,
                                   const std::function<std::optional<SharedPicture>()>& load) {
    {
        std::unique_lock lock(state.mutex);
        for (;;) {
            std::erase_if(state.entries,
                          [](const State::Entry& entry) { return !entry.loading && entry.picture.expired(); });
            const auto entry = find_entry(state, key);
            if (entry == state.entries.end()) {
                state.entries.push_back({key, {}, true});
                break;
            }
            if (SharedPicture picture = entry->picture.lock()) return picture;
            if (!entry->loading) {
                entry->loading = true;
                break;
            }
            state.loaded.wait(lock);
        }
    }
    std::optional<SharedPicture> picture;
    try {
        picture = load();
    } catch (...) {
        end_load(state, key, std::nullopt);
        throw;
    }
    end_load(state, key, picture);
    return picture;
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

PictureCache::PictureCache(std::int64_t budget_pixels) : state_(std::make_shared<State>()) {
    state_->budget = budget_pixels;
}

PictureCache::~PictureCache() = default;

std::optional<SharedPicture> PictureCache::share_file(const PictureFileKey& key,
                                                      const std::function<std::optional<SharedPicture>()>& load) {
    return share(*state_, key, load);
}

std::expected<SharedPicture, std::string> PictureCache::share_bytes(std::string_view bytes,
                                                                    const PictureLimits& limits) {
    const detail::PictureBytesKey key{bytes.size(), std::hash<std::string_view>{}(bytes), limits.max_side,
                                      limits.max_pixels};
    std::string error;
    auto picture = share(*state_, key, [&]() -> std::optional<SharedPicture> {
        auto decoded = decode(bytes, limits);
        if (!decoded) {
            error = std::move(decoded.error());
            return std::nullopt;
        }
        return std::move(*decoded);
    });
    if (!picture) return std::unexpected(std::move(error));
    return std::move(*picture);
}

std::expected<SharedPicture, std::string> PictureCache::decode(std::string_view bytes, const PictureLimits& limits) {
    const auto size = read_picture_size(bytes);
    if (!size) return std::unexpected(size.error());
    if (auto fits = check_picture_size(*size, limits); !fits) return std::unexpected(std::move(fits.error()));
    const std::int64_t pixels = size->width * size->height;  // both within an int: no overflow
    {
        const std::lock_guard lock(state_->mutex);
        const std::int64_t left = state_->budget - state_->in_use;
        if (pixels > left)
            return std::unexpected("image of " + picture_size_text(*size) + " pixels exceeds the budget of " +
                                   budget_text(state_->budget) + " for all pictures: " +
                                   std::to_string(std::max<std::int64_t>(left, 0)) + " pixels are left");
        state_->in_use += pixels;
    }
    Reservation reservation(state_, pixels);
    auto picture = decode_color_image(bytes, limits);
    if (!picture) return std::unexpected(std::move(picture.error()));
    return reservation.hand_over(std::move(*picture));
}

std::int64_t PictureCache::pixels_in_use() const {
    const std::lock_guard lock(state_->mutex);
    return state_->in_use;
}

}  // namespace merovan
