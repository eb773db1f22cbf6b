#include "images/picture_cache.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace merovan {
namespace detail {

struct PictureCacheState {
    struct File {
        PictureFileKey key;
        std::weak_ptr<const ColorImage> picture;
        bool loading = false;  // a worker is reading and decoding it; others wait for `loaded`
    };

    std::mutex mutex;
    std::condition_variable loaded;  // a file's load ended
    std::int64_t budget = 0;         // pixels
    std::int64_t in_use = 0;         // pixels of live pictures and of decodes under way
    std::vector<File> files;         // a handful: the files some place shows or a worker loads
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

std::vector<State::File>::iterator find_file(State& state, const PictureFileKey& key) {
    return std::ranges::find_if(state.files, [&](const State::File& file) { return file.key == key; });
}

// Marks the end of a file's load, with its picture when it gave one, and wakes the waiters.
void end_load(State& state, const PictureFileKey& key, const std::optional<SharedPicture>& picture) {
    {
        const std::lock_guard lock(state.mutex);
        const auto file = find_file(state, key);
        if (file != state.files.end()) {
            file->loading = false;
            if (picture) file->picture = *picture;
        }
    }
    state.loaded.notify_all();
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
    State& state = *state_;
    {
        std::unique_lock lock(state.mutex);
        for (;;) {
            std::erase_if(state.files, [](const State::File& file) { return !file.loading && file.picture.expired(); });
            const auto file = find_file(state, key);
            if (file == state.files.end()) {
                state.files.push_back({key, {}, true});
                break;
            }
            if (SharedPicture picture = file->picture.lock()) return picture;
            if (!file->loading) {
                file->loading = true;
                break;
            }
            state.loaded.wait(lock);
        }
    }

    // This worker loads the file; whichever way the load ends, the waiters are woken and take its
    // picture or, after a failure, load it themselves.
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
