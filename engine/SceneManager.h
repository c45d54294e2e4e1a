// engine/SceneManager.h — scenes are builder functions registered by build index and name.
//
// A builder creates the scene's root objects with GameObject::Create; Awake and OnEnable of
// everything it made run after it returns, then Start before the first Update.
// LoadScene is deferred: it takes effect at the end of the current frame (after the deferred
// destroys), so the new scene's first Update is in the next frame. Loading destroys every root of
// the active scene (OnDisable, OnDestroy) except those kept with DontDestroyOnLoad. Loading a
// scene that is not registered logs an error and changes nothing. Registrations belong to the
// running Engine.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

struct Scene {
    int buildIndex = -1;
    std::string name;

    bool IsValid() const { return buildIndex >= 0 || !name.empty(); }
    // Root objects, in order. For the scene of DontDestroyOnLoad objects (name "DontDestroyOnLoad",
    // build index -1) those objects.
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }
    friend bool operator==(const Scene& a, const Scene& b) {
        return a.buildIndex == b.buildIndex && a.name == b.name;
    }
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    // Registering an index or a name again replaces the earlier entry.
    static void RegisterScene(int buildIndex, std::string name, Builder builder);
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();
    // Called after a scene finished loading (its objects had Awake and OnEnable).
    static void AddSceneLoadedListener(std::string key, std::function<void(const Scene&)> listener);
    static void RemoveSceneLoadedListener(std::string_view key);
};

}  // namespace engine
