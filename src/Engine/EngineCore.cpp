/*
 * Runs component lifecycles, the object tree and scene changes against one installed EngineState.
 * Destruction runs the hooks and marks things dead but leaves the memory in place; FreeDestroyed
 * later releases it, so raw pointers held by a running walk stay readable. Components added inside
 * a build, or to a scene not yet activated, are parked as pending or sleeping until EndBuild or
 * ActivateScene wakes them. Each structural change calls StructureChanged, which makes the next
 * frame phase list the components anew and lets RunStarts look for work. Scene loads and unloads
 * are only queued on request, and ProcessSceneChanges carries them out.
 */
#include "Engine/EngineCore.h"

#include <algorithm>
#include <exception>

#include "Engine/EngineState.h"
#include "Engine/Log.h"
#include "Engine/Transform.h"

namespace Engine {

namespace {

// SetParent uses this to turn a world scale into a local one. World 6 under a parent scale of 2
// gives 3; under a parent scale of 0 no local value could restore it, so 6 is kept instead of an
// infinity.
float SafeDivide(float a, float b) {
    return b == 0 ? a : a / b;
}

// Removes the first match only and keeps the order of the rest, since the order of children and
// roots decides the order of hooks. A value that is not in the list is ignored.
template <class T>
void EraseValue(std::vector<T>& v, const T& value) {
    auto it = std::find(v.begin(), v.end(), value);
    if (it != v.end()) v.erase(it);
}

// The children of an object as they were when the walk reached it (hooks may add or remove
// some). Kept on one shared stack instead of a fresh vector per object: nested walks push above
// and pop back to where they began.
class ChildSnapshot {
  public:
    ChildSnapshot(std::vector<GameObject*>& stack, const std::vector<GameObject*>& children)
        : stack_(stack), first_(stack.size()) {
        // Positions are stored as indices, not iterators or pointers: a nested snapshot may make
        // the shared vector reallocate while this one is still being read.
        stack_.insert(stack_.end(), children.begin(), children.end());
        last_ = stack_.size();
    }
    // Cutting back to first_ works only if snapshots end in the reverse order of their creation,
    // so they must stay local variables of the walk. The capacity is kept for the next walk.
    ~ChildSnapshot() { stack_.resize(first_); }
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;
    std::size_t Size() const { return last_ - first_; }
    GameObject* operator[](std::size_t i) const { return stack_[first_ + i]; }

  private:
    std::vector<GameObject*>& stack_;
    std::size_t first_;
    std::size_t last_;
};

// Pairs BeginBuild with EndBuild through scope exit, so an exception leaving the block cannot
// leave a build open, which would keep putting off the Awake of later components.
struct BuildScope {
    explicit BuildScope(Scene* scene) { EngineCore::BeginBuild(scene); }
    ~BuildScope() { EngineCore::EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace

std::map<std::string, SceneManager::Builder>& EngineCore::Builders() {
    // Process-wide: builders are registered once, before or between Apps.
    static std::map<std::string, SceneManager::Builder> builders;
    return builders;
}

// The name serves only the log. Reading owner_ after the throw works even if the hook destroyed
// its own component, because Destroy marks it without freeing it.
void EngineCore::Call(Component& component, void (Component::*hook)(), const char* name) {
    // A failing hook must not take the frame (or the other objects) down with it.
    try {
        (component.*hook)();
    } catch (const std::exception& e) {
        Log::Error(std::string(name) + " of '" + component.owner_->Name() + "' threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(name) + " of '" + component.owner_->Name() + "' threw");
    }
}

Scene* EngineCore::TargetScene() {
    EngineState* s = state_;
    if (s == nullptr) return nullptr;
    // Innermost build first, passing over builds without a scene. With a scene build S open and a
    // build with a null scene inside it, new objects land in S.
    for (auto it = s->builds.rbegin(); it != s->builds.rend(); ++it) {
        if (it->scene != nullptr) return it->scene;
    }
    if (s->activeScene != nullptr) return s->activeScene;
    // Nothing loaded yet: like a fresh editor session, an empty scene takes the object.
    auto scene = std::make_unique<Scene>("Untitled");
    // Marked activated by hand because this scene never passes through ActivateScene; otherwise
    // components attached to its objects would go to sleep with nothing to wake them.
    scene->activated_ = true;
    StructureChanged();
    s->activeScene = scene.get();
    s->scenes.push_back(std::move(scene));
    return s->activeScene;
}

// The scene's objects_ owns the new object, while children_ and roots_ hold plain pointers to it.
// An object is in exactly one of those two lists: its parent's children, or the roots when it has
// no parent.
GameObject* EngineCore::NewObject(Scene& scene, std::string name, GameObject* parent) {
    if (parent != nullptr && parent->IsDestroyed()) {
        Log::Warning("'" + name + "' was created under a destroyed parent; it becomes a root");
        parent = nullptr;
    }
    // The parent's scene wins over the scene passed in, so a child is owned by the same scene as
    // its parent.
    Scene* target = (parent != nullptr && parent->scene_ != nullptr) ? parent->scene_ : &scene;
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), target));
    GameObject* raw = object.get();
    raw->serial_ = nextSerial_++;
    raw->awakeDeferred_ = state_ != nullptr && (!state_->builds.empty() || !target->activated_);
    StructureChanged();
    target->objects_.push_back(std::move(object));
    if (parent != nullptr) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
    } else {
        target->roots_.push_back(raw);
    }
    return raw;
}

// Takes ownership and then picks one of three ways: wake now, wait in the innermost open build, or
// sleep with a scene that is not activated yet. Storing and registering come first, so hooks run
// by the wake already find the component in place.
void EngineCore::Attach(GameObject& object, std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = &object;
    raw->serial_ = nextSerial_++;
    object.components_.push_back(std::move(component));
    StructureChanged();
    // A component added to a destroyed object is stored but dead from the start, so no hook of it
    // runs.
    if (object.IsDestroyed()) {
        raw->MarkDestroyed();
        return;
    }
    if (EngineState* s = state_) {
        if (auto* collider = dynamic_cast<BoxCollider2D*>(raw)) {
            EngineState::ColliderEntry entry;
            entry.collider = collider;
            // The token is kept beside the pointer so that FreeDestroyed can tell a dead collider
            // without touching its memory.
            entry.alive = collider->AliveToken();
            s->colliders.push_back(std::move(entry));
        }
        if (auto* camera = dynamic_cast<Camera*>(raw)) s->cameras.emplace_back(camera);
        if (!s->builds.empty()) {
            raw->deferred_ = true;
            s->builds.back().pending.emplace_back(raw);
            return;
        }
        if (object.scene_ != nullptr && !object.scene_->activated_) {
            raw->deferred_ = true;
            s->sleeping[object.scene_].emplace_back(raw);
            return;
        }
    }
    WakeComponent(*raw);
}

// Saves the walk up to the root while nothing has changed. If seen is 7 and the counter is 7, the
// answer is yes at once; after a hook raises it to 8, the hierarchy is checked once and seen
// becomes 8. The counter starts at 1, so a seen of 0 forces the check.
bool EngineCore::StillActive(const GameObject& object, std::uint64_t& seen) {
    if (seen == hierarchyChanges_) return true;
    if (!object.ActiveInHierarchy()) return false;
    seen = hierarchyChanges_;
    return true;
}

void EngineCore::WakeComponent(Component& c) {
    std::uint64_t seen = 0;
    WakeComponent(c, seen);
}

// Brings a component as far as its state allows: Awake once in its life, then OnEnable if it is
// enabled and not already told so. Calling it again on a component that is up to date does
// nothing, which is why Activate, SetEnabled and Wake can all use it. A disabled component still
// gets Awake.
void EngineCore::WakeComponent(Component& c, std::uint64_t& seen) {
    StructureChanged();
    GameObject& object = *c.owner_;
    if (!c.IsAlive() || c.deferred_ || c.destroying_ || !StillActive(object, seen)) return;
    if (!c.awoken_) {
        // Set before the call, so a hook that leads back here for the same component does not run
        // Awake twice.
        c.awoken_ = true;
        Call(c, &Component::Awake, "Awake");
    }
    // Everything is asked again because Awake may have destroyed or disabled the component, or
    // switched off its object.
    if (c.IsAlive() && !c.destroying_ && c.enabled_ && !c.enabledCalled_ &&
        StillActive(object, seen)) {
        c.enabledCalled_ = true;
        Call(c, &Component::OnEnable, "OnEnable");
    }
}

void EngineCore::Wake(const std::vector<Ref<Component>>& components) {
    StructureChanged();
    // The whole batch is released before the first Awake. An Awake that activates or enables a
    // later component of the batch then wakes it on the spot, and the loop below finds nothing
    // left to do for it.
    for (const auto& ref : components) {
        if (Component* c = ref.Get()) c->deferred_ = false;
    }
    for (const auto& ref : components) {
        Component* c = ref.Get();
        if (c == nullptr) continue;
        Scene* scene = c->owner_->scene_;
        // The build is over but the scene is still held back, so the component goes to sleep again
        // until ActivateScene collects it.
        if (state_ != nullptr && scene != nullptr && !scene->activated_) {
            c->deferred_ = true;
            state_->sleeping[scene].emplace_back(c);
            continue;
        }
        WakeComponent(*c);
    }
}

void EngineCore::BeginBuild(Scene* scene) {
    if (state_ == nullptr) return;
    state_->builds.push_back(EngineState::BuildContext{scene, {}});
}

void EngineCore::EndBuild() {
    if (state_ == nullptr || state_->builds.empty()) return;
    // Taken off the stack before anything wakes: components that the hooks attach would otherwise
    // count as part of this finished build and be put off.
    EngineState::BuildContext context = std::move(state_->builds.back());
    state_->builds.pop_back();
    if (!state_->builds.empty()) {
        // A tree inside a tree: everything wakes when the outermost build ends.
        auto& outer = state_->builds.back().pending;
        outer.insert(outer.end(), context.pending.begin(), context.pending.end());
        return;
    }
    // A scene build wakes nothing by itself. Its components are filed under the scene's address,
    // where ActivateScene looks for them.
    if (context.scene != nullptr) {
        auto& sleeping = state_->sleeping[context.scene];
        sleeping.insert(sleeping.end(), context.pending.begin(), context.pending.end());
        return;
    }
    for (const auto& ref : context.pending) {
        if (Component* c = ref.Get()) c->owner_->awakeDeferred_ = false;
    }
    Wake(context.pending);
}

// Wakes an object's own components before its children, depth first. Hooks may change anything on
// the way, so the state is checked after each component and before each child.
void EngineCore::Activate(GameObject& object) {
    object.awakeDeferred_ = false;
    // The object is active in the hierarchy on entry; until a hook changes the hierarchy, that
    // stays known without walking up to the root again.
    std::uint64_t seen = hierarchyChanges_;
    // By index, with the size read each round, because a hook may add components and make the
    // vector reallocate. Destroyed ones keep their place until FreeDestroyed, so positions do not
    // shift.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        WakeComponent(*object.components_[i], seen);
        if (!StillActive(object, seen)) return;
    }
    const ChildSnapshot children(childStack_, object.children_);
    for (std::size_t i = 0; i < children.Size(); ++i) {
        GameObject* child = children[i];
        // The snapshot may be out of date: an earlier hook can have destroyed this child, moved it
        // elsewhere or switched it off. A child that is inactive itself is skipped along with all
        // below it.
        if (child->IsAlive() && child->parent_ == &object && child->activeSelf_ &&
            StillActive(object, seen)) {
            Activate(*child);
        }
    }
}

// Gives OnDisable to those components that had OnEnable, parent before children. Clearing
// enabledCalled_ before the call keeps the two hooks paired even if OnDisable leads back here.
void EngineCore::Deactivate(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.IsAlive() && c.enabledCalled_) {
            c.enabledCalled_ = false;
            Call(c, &Component::OnDisable, "OnDisable");
        }
    }
    const ChildSnapshot children(childStack_, object.children_);
    for (std::size_t i = 0; i < children.Size(); ++i) {
        GameObject* child = children[i];
        // A child that was inactive on its own already had its OnDisable, so its subtree needs no
        // visit.
        if (child->IsAlive() && child->parent_ == &object && child->activeSelf_) Deactivate(*child);
    }
}

void EngineCore::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    // Hooks depend on the effective state, not on the flag. Setting a child active under an
    // inactive parent gives was and now both false: only the flag changes, and the hooks run when
    // the parent is activated.
    const bool was = object.ActiveInHierarchy();
    object.activeSelf_ = active;
    // Must come before Activate, which takes the current counter as proof that the object is
    // active.
    ++hierarchyChanges_;
    StructureChanged();
    const bool now = object.ActiveInHierarchy();
    if (was == now) return;
    if (now) {
        Activate(object);
    } else {
        Deactivate(object);
        if (state_ != nullptr) state_->tasks.StopOrphans();
    }
}

void EngineCore::SetEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    StructureChanged();
    // While the object is inactive or the component is deferred, the flag is merely remembered;
    // WakeComponent reads it when the time comes.
    if (!c.IsAlive() || c.deferred_ || c.destroying_ || !c.owner_->ActiveInHierarchy()) return;
    if (enabled) {
        WakeComponent(c);
    } else if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        Call(c, &Component::OnDisable, "OnDisable");
    }
}

// Takes the object out of its parent's list or the scene's roots, but leaves parent_ as it is.
// SetParent sets it afterwards.
void EngineCore::DetachFromParent(GameObject& object) {
    if (object.parent_ != nullptr) {
        EraseValue(object.parent_->children_, &object);
    } else if (object.scene_ != nullptr) {
        EraseValue(object.scene_->roots_, &object);
    }
}

// Visits the object, then its descendants, parents first. The children are copied after fn has run
// on their parent, so children that fn adds there are visited too, while those moved away in the
// meantime are left out.
template <class Fn>
void EngineCore::MarkSubtree(GameObject& object, const Fn& fn) {
    fn(object);
    const ChildSnapshot children(childStack_, object.children_);
    for (std::size_t i = 0; i < children.Size(); ++i) {
        GameObject* child = children[i];
        if (child->parent_ == &object) MarkSubtree(*child, fn);
    }
}

// Hands ownership of the whole subtree from one scene to the other. Parent links stay as they are,
// and the root lists are the caller's business. The two scenes must differ, since appending to the
// list being searched could invalidate the iterator; both callers check this.
void EngineCore::MoveSubtree(GameObject& object, Scene& from, Scene& to) {
    MarkSubtree(object, [&](GameObject& o) {
        auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                               [&](const std::unique_ptr<GameObject>& p) { return p.get() == &o; });
        if (it != from.objects_.end()) {
            to.objects_.push_back(std::move(*it));
            from.objects_.erase(it);
        }
        o.scene_ = &to;
    });
}

void EngineCore::SetParent(GameObject& object, GameObject* parent, bool worldPositionStays) {
    if (object.IsDestroyed() || parent == object.parent_) return;
    if (parent != nullptr) {
        if (parent->IsDestroyed()) {
            Log::Warning("SetParent: '" + object.Name() + "' cannot move under a destroyed object");
            return;
        }
        // Climbs from the new parent to its root. Meeting the object on the way, including as the
        // parent itself, would close a loop and make every recursive walk endless.
        for (GameObject* p = parent; p != nullptr; p = p->parent_) {
            if (p == &object) {
                Log::Error("SetParent: '" + object.Name() + "' cannot move under itself");
                return;
            }
        }
    }
    // Read before the links change, because world values come from the parent chain that is about
    // to be replaced.
    const Vec3 worldPosition = object.transform_.Position();
    const float worldRotation = object.transform_.RotationZ();
    const Vec3 worldScale = object.transform_.LossyScale();
    const bool was = object.ActiveInHierarchy();

    DetachFromParent(object);
    Scene* oldScene = object.scene_;
    if (parent != nullptr) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
        if (parent->scene_ != oldScene && oldScene != nullptr && parent->scene_ != nullptr) {
            MoveSubtree(object, *oldScene, *parent->scene_);
        }
    } else {
        object.parent_ = nullptr;
        // An object that loses its parent stays in the scene it was in and joins the end of its
        // roots.
        if (oldScene != nullptr) oldScene->roots_.push_back(&object);
    }
    // A new parent chain: world values cached against the old one are stale, and so is what
    // was known about the hierarchy being active.
    object.transform_.Touch();
    ++hierarchyChanges_;
    StructureChanged();

    // Solves for local values that give the old world values under the new parent. A world
    // rotation of 90 under a parent at 30 becomes 60 locally; a world scale of 6 under 2 becomes
    // 3. Without this flag the local values stay and the object moves with its new parent.
    if (worldPositionStays) {
        Transform& t = object.transform_;
        if (parent != nullptr) {
            const Transform& pt = parent->transform_;
            t.SetLocalPosition(pt.InverseTransformPoint(worldPosition));
            t.SetLocalRotationZ(worldRotation - pt.RotationZ());
            const Vec3 ps = pt.LossyScale();
            t.SetLocalScale({SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y),
                             SafeDivide(worldScale.z, ps.z)});
        } else {
            t.SetLocalPosition(worldPosition);
            t.SetLocalRotationZ(worldRotation);
            t.SetLocalScale(worldScale);
        }
    }

    // Hooks come last, so they see the finished links, scene and transform.
    const bool now = object.ActiveInHierarchy();
    if (was != now) {
        if (now) {
            Activate(object);
        } else {
            Deactivate(object);
            if (state_ != nullptr) state_->tasks.StopOrphans();
        }
    }
}

// Works in passes over the subtree: flag everything, OnDisable, OnDestroy, detach, mark dead.
// Splitting them this way means that OnDestroy hooks still find the tree linked and its objects
// alive.
void EngineCore::Destroy(GameObject* object) {
    if (object == nullptr || !object->IsAlive() || object->destroying_) return;
    // Flagging first turns a Destroy of any object in this tree, called from one of its own hooks,
    // into a no-op.
    MarkSubtree(*object, [](GameObject& o) { o.destroying_ = true; });
    if (object->ActiveInHierarchy()) Deactivate(*object);
    MarkSubtree(*object, [](GameObject& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (!c.IsAlive() || c.destroying_) continue;
            // From here WakeComponent, SetEnabled and Destroy ignore this component, so its hooks
            // cannot bring it back or end it twice.
            c.destroying_ = true;
            if (c.enabledCalled_) {  // added during OnDisable of another component
                c.enabledCalled_ = false;
                Call(c, &Component::OnDisable, "OnDisable");
            }
            // A component whose Awake never ran gets no OnDestroy either, so the two stay paired.
            if (c.awoken_ && !c.deferred_) Call(c, &Component::OnDestroy, "OnDestroy");
        }
    });
    DetachFromParent(*object);
    MarkSubtree(*object, [](GameObject& o) {
        for (auto& c : o.components_) c->MarkDestroyed();
        o.MarkDestroyed();
    });
    ++hierarchyChanges_;
    StructureChanged();
    if (state_ != nullptr) {
        // Nothing is freed here, since a hook of this very object may be on the call stack. The
        // flag tells FreeDestroyed that there is something to sweep.
        state_->freePending = true;
        state_->tasks.StopOrphans();
    }
}

// The same order as for an object, for one component: OnDisable if it was enabled, OnDestroy if it
// was awake, then dead. The component stays in its owner's list until FreeDestroyed.
void EngineCore::Destroy(Component* c) {
    if (c == nullptr || !c->IsAlive() || c->destroying_) return;
    c->destroying_ = true;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Call(*c, &Component::OnDisable, "OnDisable");
    }
    if (c->awoken_ && !c->deferred_) Call(*c, &Component::OnDestroy, "OnDestroy");
    c->MarkDestroyed();
    StructureChanged();
    if (state_ != nullptr) {
        state_->freePending = true;
        state_->tasks.StopOrphans();
    }
}

void EngineCore::DontDestroyOnLoad(GameObject* object) {
    EngineState* s = state_;
    if (object == nullptr || object->IsDestroyed() || s == nullptr) return;
    // The whole tree moves, not just the given object, because a tree has to stay within one
    // scene.
    GameObject* root = object;
    while (root->parent_ != nullptr) root = root->parent_;
    if (!s->kept) {
        s->kept = std::make_unique<Scene>("DontDestroyOnLoad");
        s->kept->activated_ = true;
    }
    StructureChanged();  // what moves into an awake scene may start
    Scene* from = root->scene_;
    if (from == s->kept.get() || from == nullptr) return;
    EraseValue(from->roots_, root);
    MoveSubtree(*root, *from, *s->kept);
    s->kept->roots_.push_back(root);
    // Components still asleep in a held scene wake with the kept scene, which is awake.
    auto it = s->sleeping.find(from);
    if (it != s->sleeping.end()) {
        // Gathered and removed from the sleeping list before any wakes, as Awake hooks may attach
        // components and change the sleeping lists under the loop.
        std::vector<Ref<Component>> moved;
        auto& list = it->second;
        for (auto i = list.begin(); i != list.end();) {
            Component* c = i->Get();
            if (c != nullptr && c->owner_->scene_ == s->kept.get()) {
                moved.push_back(*i);
                i = list.erase(i);
            } else {
                ++i;
            }
        }
        Wake(moved);
    }
}

// ---- Frame phases ----

bool EngineCore::IsCallable(const Component& c) {
    // Asked right before a hook is called, as the phase works on a copied list and an earlier hook
    // may have disabled, destroyed or deactivated this component since.
    return c.IsAlive() && c.enabled_ && c.awoken_ && !c.deferred_ && !c.destroying_ &&
           c.owner_->ActiveInHierarchy() && c.owner_->scene_ != nullptr &&
           c.owner_->scene_->activated_;
}

void EngineCore::CollectFrom(const GameObject& o, std::vector<Component*>& out) {
    // The object's own flag is enough: the walk starts at the roots and stops at an inactive
    // object, so whatever it reaches has active ancestors.
    if (!o.IsAlive() || !o.activeSelf_) return;
    for (const auto& c : o.components_) {
        if (c->IsAlive() && c->enabled_ && c->awoken_ && !c->deferred_) out.push_back(c.get());
    }
    for (GameObject* child : o.children_) CollectFrom(*child, out);
}

void EngineCore::CollectComponents(std::vector<Component*>& out) {
    out.clear();
    for (Scene* scene : LoadedScenes()) {
        for (GameObject* root : scene->roots_) CollectFrom(*root, out);
    }
}

void EngineCore::ListObjects(GameObject& o, std::vector<GameObject*>& out, bool includeInactive) {
    if (!o.IsAlive() || (!includeInactive && !o.activeSelf_)) return;
    out.push_back(&o);
    for (GameObject* child : o.children_) ListObjects(*child, out, includeInactive);
}

void EngineCore::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) {
    // Listed in full before the first call, so fn may create, move or destroy objects. New ones
    // are not visited, and those destroyed by an earlier call are skipped.
    std::vector<GameObject*> order;
    for (Scene* scene : LoadedScenes()) {
        for (GameObject* root : scene->roots_) ListObjects(*root, order, includeInactive);
    }
    for (GameObject* o : order) {
        if (o->IsAlive()) fn(*o);
    }
}

// Calling this too often costs one extra listing. Leaving it out after a change would let a phase
// miss new components or, after FreeDestroyed, use pointers to freed ones.
void EngineCore::StructureChanged() {
    if (state_ == nullptr) return;
    state_->startsPending = true;
    state_->componentsListed = false;
}

template <class Each>
void EngineCore::ForEachListed(const Each& each) {
    EngineState* s = state_;
    if (s == nullptr) {
        std::vector<Component*> list;
        CollectComponents(list);
        for (Component* c : list) each(c);
        return;
    }
    // Collecting runs no hooks, so the list cannot go stale between being filled and being marked
    // as current.
    if (!s->componentsListed) {
        CollectComponents(s->components);
        s->componentsListed = true;
    }
    // A copy: what a hook changes lists anew for the next phase, not under this one's feet. In
    // room kept from frame to frame (a new copy for each of a frame's phases was a large
    // allocation each), one for each phase running inside another.
    if (s->phasesRunning == s->phaseLists.size()) s->phaseLists.emplace_back();
    std::vector<Component*>& list = s->phaseLists[s->phasesRunning];
    list = s->components;
    ++s->phasesRunning;
    // Counts the phase down on any way out, including an exception from each, so the next phase
    // finds its own list again.
    struct Done {
        EngineState* state;
        ~Done() { --state->phasesRunning; }
    } done{s};
    for (Component* c : list) each(c);
}

void EngineCore::RunStarts() {
    // Most frames start nothing: the walk waits until something may be waiting for its Start.
    EngineState* s = state_;
    if (s != nullptr && !s->startsPending) return;
    // Cleared before the walk, not after: a Start that adds components sets it again, and they get
    // their Start at the next call.
    if (s != nullptr) s->startsPending = false;
    ForEachListed([s](Component* c) {
        if (c->started_) return;
        if (IsCallable(*c)) {
            // Set before the call, so a Start that throws or leads to a nested walk is not
            // repeated.
            c->started_ = true;
            Call(*c, &Component::Start, "Start");
        } else if (s != nullptr) {
            s->startsPending = true;  // not yet (its scene still held back)
        }
    });
}

void EngineCore::RunFixedUpdate() {
    ForEachListed([](Component* c) {
        // The cheap tests come first, since IsCallable may have to climb the hierarchy. Requiring
        // started_ means that no FixedUpdate comes before Start.
        if (c->started_ && (c->idleHooks_ & Component::IdleFixedUpdate) == 0 && IsCallable(*c))
            Call(*c, &Component::FixedUpdate, "FixedUpdate");
    });
}

void EngineCore::RunUpdate() {
    ForEachListed([](Component* c) {
        if (c->started_ && (c->idleHooks_ & Component::IdleUpdate) == 0 && IsCallable(*c))
            Call(*c, &Component::Update, "Update");
    });
}

void EngineCore::RunLateUpdate() {
    // A component that woke during Update is listed here but has no started_ yet, so it waits
    // until RunStarts has reached it.
    ForEachListed([](Component* c) {
        if (c->started_ && (c->idleHooks_ & Component::IdleLateUpdate) == 0 && IsCallable(*c))
            Call(*c, &Component::LateUpdate, "LateUpdate");
    });
}

void EngineCore::NotifyQuit() {
    EngineState* s = state_;
    if (s == nullptr) return;
    std::vector<Ref<Component>> list;
    // Goes through the scene's owned objects rather than the hierarchy, so disabled components and
    // those on inactive objects are told as well, provided their Awake has run. Refs are kept
    // because a hook may destroy components further down the list.
    auto gather = [&](Scene& scene) {
        for (const auto& o : scene.objects_) {
            if (!o->IsAlive()) continue;
            for (const auto& c : o->components_) {
                if (c->IsAlive() && c->awoken_ && !c->deferred_) list.emplace_back(c.get());
            }
        }
    };
    for (Scene* scene : LoadedScenes()) gather(*scene);
    for (const Ref<Component>& ref : list) {
        if (Component* c = ref.Get()) Call(*c, &Component::OnApplicationQuit, "OnApplicationQuit");
    }
}

// Releases what Destroy only marked. It must not run while a phase or tree walk is under way, as
// those hold raw pointers to objects and components.
void EngineCore::FreeDestroyed() {
    EngineState* s = state_;
    if (s == nullptr || !s->freePending) return;
    s->freePending = false;
    StructureChanged();  // the listed components may be freed now
    auto sweep = [](Scene& scene) {
        auto& objects = scene.objects_;
        objects.erase(
            std::remove_if(objects.begin(), objects.end(),
                           [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); }),
            objects.end());
        for (auto& o : objects) {
            auto& components = o->components_;
            components.erase(
                std::remove_if(components.begin(), components.end(),
                               [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); }),
                components.end());
        }
    };
    for (auto& scene : s->scenes) sweep(*scene);
    // Scenes that are built but still waiting for activation can hold destroyed objects too.
    for (auto& held : s->held) sweep(*held.scene);
    if (s->kept) sweep(*s->kept);
    auto prune = [](auto& refs) {
        refs.erase(std::remove_if(refs.begin(), refs.end(), [](const auto& r) { return !r; }),
                   refs.end());
    };
    // Decided by the token alone: the sweep above may already have freed the collider behind the
    // pointer.
    s->colliders.erase(
        std::remove_if(s->colliders.begin(), s->colliders.end(),
                       [](const EngineState::ColliderEntry& e) { return !*e.alive; }),
        s->colliders.end());
    prune(s->cameras);
    for (auto& entry : s->sleeping) prune(entry.second);
}

// ---- Scenes ----

std::vector<Scene*> EngineCore::LoadedScenes() {
    // Regular scenes in load order, then the kept one. Held scenes are left out, which is what
    // keeps their objects out of the frame phases. The list is a copy, so callers can go on while
    // scenes come and go.
    std::vector<Scene*> out;
    EngineState* s = state_;
    if (s == nullptr) return out;
    for (auto& scene : s->scenes) out.push_back(scene.get());
    if (s->kept) out.push_back(s->kept.get());
    return out;
}

Scene* EngineCore::FindLoadedScene(const std::string& name) {
    EngineState* s = state_;
    if (s == nullptr) return nullptr;
    for (auto& scene : s->scenes) {
        if (scene->Name() == name) return scene.get();
    }
    if (s->kept && s->kept->Name() == name) return s->kept.get();
    return nullptr;
}

// Only queues the load; ProcessSceneChanges builds the scene. An unknown name or a missing App is
// logged, and the operation is returned without being queued.
std::shared_ptr<AsyncOperation> EngineCore::RequestLoad(const std::string& name, LoadSceneMode mode,
                                                        bool allowActivation) {
    auto op = std::make_shared<AsyncOperation>();
    op->allowSceneActivation_ = allowActivation;
    if (Builders().count(name) == 0) {
        Log::Error("LoadSceneAsync: no scene named '" + name + "' is registered");
        return op;
    }
    if (state_ == nullptr) {
        Log::Error("LoadSceneAsync: no App is running");
        return op;
    }
    state_->loads.push_back(EngineState::PendingLoad{name, mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> EngineCore::RequestUnload(const std::string& name) {
    EngineState* s = state_;
    if (s == nullptr) return nullptr;
    Scene* scene = nullptr;
    for (auto& candidate : s->scenes) {
        if (candidate->Name() == name) {
            bool pending = false;
            // Skips scenes already due to be unloaded. With two scenes of one name loaded, the
            // first request takes the first, the second takes the other, and a third returns null.
            for (const auto& u : s->unloads) pending = pending || u.scene == candidate.get();
            if (!pending) {
                scene = candidate.get();
                break;
            }
        }
    }
    if (scene == nullptr) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    s->unloads.push_back(EngineState::PendingUnload{scene, op});
    return op;
}

bool EngineCore::SetActiveScene(const std::string& name) {
    EngineState* s = state_;
    if (s == nullptr) return false;
    // The kept scene is not searched, so it cannot become the active one.
    for (auto& scene : s->scenes) {
        if (scene->Name() == name) {
            s->activeScene = scene.get();
            return true;
        }
    }
    return false;
}

void EngineCore::UnloadScene(EngineState& s, Scene* scene) {
    auto it = std::find_if(s.scenes.begin(), s.scenes.end(),
                           [&](const std::unique_ptr<Scene>& p) { return p.get() == scene; });
    // The pointer is only compared up to here, so a request for a scene that has already gone ends
    // quietly.
    if (it == s.scenes.end()) return;
    if (s.activeScene == scene) s.activeScene = nullptr;
    // OnDestroy may create objects (in this scene, if it is the target): go round until empty.
    for (int pass = 0; pass < 8; ++pass) {
        const std::vector<GameObject*> roots = scene->roots_;
        if (roots.empty()) break;
        for (GameObject* root : roots) Destroy(root);
    }
    // The entry is keyed by the scene's address, so it must go before the scene is freed.
    s.sleeping.erase(scene);
    s.tasks.StopOrphans();
    // Looked up again because a hook that created an object may have added a scene through
    // TargetScene, which can invalidate the earlier iterator.
    it = std::find_if(s.scenes.begin(), s.scenes.end(),
                      [&](const std::unique_ptr<Scene>& p) { return p.get() == scene; });
    std::unique_ptr<Scene> doomed = std::move(*it);
    s.scenes.erase(it);
    StructureChanged();
    if (s.activeScene == nullptr && !s.scenes.empty()) s.activeScene = s.scenes.front().get();
    doomed.reset();
}

void EngineCore::ActivateScene(EngineState& s, std::unique_ptr<Scene> scene, LoadSceneMode mode,
                               const std::shared_ptr<AsyncOperation>& op) {
    Scene* raw = scene.get();
    raw->activated_ = true;
    StructureChanged();
    std::vector<Scene*> replaced;
    if (mode == LoadSceneMode::Single) {
        // Noted before the new scene joins the list, so it does not replace itself. A separate
        // list is needed as UnloadScene erases from s.scenes.
        for (auto& old : s.scenes) replaced.push_back(old.get());
    }
    s.scenes.push_back(std::move(scene));
    // Made active before the old scenes go, so that objects created by their OnDestroy hooks land
    // in the new scene and not in one being unloaded.
    if (mode == LoadSceneMode::Single || s.activeScene == nullptr) s.activeScene = raw;
    for (Scene* old : replaced) UnloadScene(s, old);
    // Set again because hooks of the old scenes may have picked another active scene. A Single
    // load ends with the new one; an additive load changes it only when there is none.
    s.activeScene =
        (mode == LoadSceneMode::Single || s.activeScene == nullptr) ? raw : s.activeScene;

    std::vector<Ref<Component>> sleeping;
    auto it = s.sleeping.find(raw);
    if (it != s.sleeping.end()) {
        // Moved out and erased first, so hooks that touch the sleeping lists do not disturb the
        // batch being woken.
        sleeping = std::move(it->second);
        s.sleeping.erase(it);
    }
    for (const auto& o : raw->objects_) o->awakeDeferred_ = false;
    Wake(sleeping);
    // Reported as done after Awake and OnEnable have run. Start follows with the next RunStarts.
    op->progress_ = 1;
    op->done_ = true;
}

bool EngineCore::ProcessSceneChanges() {
    EngineState* s = state_;
    if (s == nullptr) return false;
    bool changed = !s->unloads.empty() || !s->loads.empty();
    // Requests made while these run wait for the next frame.
    std::vector<EngineState::PendingUnload> unloads = std::move(s->unloads);
    s->unloads.clear();
    std::vector<EngineState::PendingLoad> loads = std::move(s->loads);
    s->loads.clear();

    // Unloads come before loads, so unloading and reloading the same name in one frame removes the
    // old scene, not the new one.
    for (auto& unload : unloads) {
        UnloadScene(*s, unload.scene);
        unload.op->progress_ = 1;
        unload.op->done_ = true;
    }
    for (auto& load : loads) {
        auto builder = Builders().find(load.name);
        if (builder == Builders().end()) continue;
        auto scene = std::make_unique<Scene>(load.name);
        {
            // The inner block closes the build before the scene is put on hold, so its components
            // are already filed as sleeping under its address. That address stays the same when
            // the unique_ptr moves.
            BuildScope scope(scene.get());
            try {
                builder->second(*scene);
            } catch (const std::exception& e) {
                // What the builder made before it threw is kept, and the scene goes on to be held
                // and activated like any other.
                Log::Error("Building scene '" + load.name + "' threw: " + e.what());
            }
        }
        // Stays at 0.9 while allowSceneActivation_ is false; ActivateScene sets it to 1.
        load.op->progress_ = 0.9f;
        s->held.push_back(EngineState::HeldScene{std::move(scene), load.mode, load.op});
    }
    // The index advances only past scenes that must wait, since erasing moves the next one into
    // its place. With A waiting and B allowed, A is passed, B is activated and A stays for a later
    // frame.
    for (std::size_t i = 0; i < s->held.size();) {
        if (!s->held[i].op->allowSceneActivation_) {
            ++i;
            continue;
        }
        EngineState::HeldScene held = std::move(s->held[i]);
        s->held.erase(s->held.begin() + static_cast<std::ptrdiff_t>(i));
        ActivateScene(*s, std::move(held.scene), held.mode, held.op);
        changed = true;
    }
    return changed;
}

// Ends all scenes with their hooks: held ones first, then loaded ones from the newest to the
// oldest, then the kept one, so kept objects outlive the scenes that may use them.
void EngineCore::DestroyEverything() {
    EngineState* s = state_;
    if (s == nullptr) return;
    s->tearingDown = true;
    s->loads.clear();
    s->unloads.clear();
    s->tasks.Clear();
    s->tweens.Clear();
    auto destroyAll = [](Scene& scene) {
        for (int pass = 0; pass < 8; ++pass) {
            const std::vector<GameObject*> roots = scene.roots_;
            if (roots.empty()) break;
            for (GameObject* root : roots) Destroy(root);
        }
    };
    for (auto& held : s->held) destroyAll(*held.scene);
    for (auto it = s->scenes.rbegin(); it != s->scenes.rend(); ++it) destroyAll(**it);
    if (s->kept) destroyAll(*s->kept);
    // Cleared a second time because the hooks that just ran may have started new tasks or tweens.
    s->tasks.Clear();
    s->tweens.Clear();
    s->activeScene = nullptr;
    // Owners go only after all hooks have run. The scenes free their objects directly, so no
    // FreeDestroyed is needed, and the pointer lists are emptied along with them.
    s->held.clear();
    s->scenes.clear();
    s->kept.reset();
    s->sleeping.clear();
    s->colliders.clear();
    s->cameras.clear();
}

}  // namespace Engine
