#include "platform/app/session.h"

#include "platform/anim/clip_library.h"
#include "platform/app/engine_types.h"
#include "platform/scene/type_registry.h"

namespace jr {

Result<std::unique_ptr<Session>> Session::open(const std::filesystem::path& assets_dir,
                                               const std::filesystem::path& data_dir,
                                               const std::function<void(TypeRegistry&)>& register_game) {
    std::error_code ec;
    if (!std::filesystem::is_directory(assets_dir, ec))
        return Error{"no content folder at " + assets_dir.string()};
    // Types and operations first: the content check looks every name up.
    TypeRegistry& types = TypeRegistry::instance();
    register_engine_types(types);
    if (register_game) register_game(types);
    ClipLibrary::set_assets_dir(assets_dir);

    Result<ContentSet> content = load_content(assets_dir);
    if (!content) return Error{"bad content:\n" + content.error()};
    Result<std::unique_ptr<DataFolderLock>> lock = DataFolderLock::acquire(data_dir);
    if (!lock) return Error{lock.error()};
    std::unique_ptr<Session> s(new Session(std::move(content.value()), data_dir, std::move(lock.value())));
    if (Result<void> r = s->audio_.load(assets_dir); !r) return Error{"bad content:\n" + r.error()};
    s->scene_.set_scene_loader([raw = s.get()](Scene& scene, int index) {
        Result<void> r = load_scene(scene, raw->content_, index);
        if (!r) raw->load_error_ = r.error();
    });
    if (Result<void> r = load_scene(s->scene_, s->content_, 0); !r) {
        // NOTE: a scene that did not load is let go without its quit calls: half-built behaviours
        // must not write progress or reports.
        s->scene_.clear();
        return Error{r.error()};
    }
    return s;
}

Session::Session(ContentSet content, const std::filesystem::path& data_dir,
                 std::unique_ptr<DataFolderLock> lock)
    : lock_(std::move(lock)), content_(std::move(content)), prefs_(data_dir), analytics_(data_dir),
      social_(data_dir), physics_(scene_) {
    // NOTE: a level end writes several keys in one frame; committed together, a kill between them
    // cannot keep some and lose others.
    scene_.set_frame_end([this] { prefs_.commit(); });
    scene_.set_service<PrefsStore>(&prefs_);
    scene_.set_service<Analytics>(&analytics_);
    scene_.set_service<Social>(&social_);
    scene_.set_service<Haptics>(&haptics_);
    scene_.set_service<Audio>(&audio_);
    scene_.set_service<Input>(&input_);
}

Session::~Session() {
    // Application-quit calls while every service is still there; the scene is empty before the world goes.
    scene_.quit();
    prefs_.commit();
}

void Session::frame(float dt) {
    scene_.update(dt);
    scene_.end_frame();
}

} // namespace jr
