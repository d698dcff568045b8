/*
 * Drives the life of a tree of objects, from building and waking through per-frame calls and
 * routines to destruction. Waking calls awake and onEnable and queues start; runStarts calls start
 * and then enters the component in the per-frame lists, which runCalls thins out as base-class
 * hooks report themselves unused. Destruction has two steps: a request sets a flag and queues, and
 * flushDestroyed later runs the last hooks, takes the doomed out of the lists and then frees them.
 * The lists hold raw pointers, so that order must be kept.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/SceneManager.h"

namespace engine {

Scene::Scene(SceneManager& manager, std::string name, int buildIndex)
    : manager_(manager), name_(std::move(name)), buildIndex_(buildIndex) {}

// A coroutine frame may hold references into the tree, so routines go while the objects still
// exist. No lifecycle hook is called from here; unload does that.
Scene::~Scene() {
    routines_.clear();
    roots_.clear();
}

const Time& Scene::time() const { return manager_.time(); }

const std::shared_ptr<const void>& Scene::aliveToken(const Component& c) {
    std::shared_ptr<const void>& token = aliveTokens_[&c];
    if (!token) token = std::make_shared<int>(0);
    return token;
}

SceneObject& Scene::createObject(std::string_view name, SceneObject* parent) {
    Pooled<SceneObject> object = pool_.make<SceneObject>(SceneObject::MadeByScene{}, *this, name);
    SceneObject& ref = *object;
    if (parent) {
        object->transform().parent_ = parent;
        // The child takes its parent's active state before a component can be attached, because
        // componentAttached and instantiate read it to decide whether to wake.
        object->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

SceneObject& Scene::instantiate(const Template& tmpl, SceneObject* parent) {
    // While a build is in progress componentAttached wakes nothing, so awake sees the finished
    // subtree with its root scale set. A nested instantiate just raises the count, and the
    // outermost one wakes the whole result. In a scene that is not live yet, wake does it later.
    ++building_;
    SceneObject& root = createObject(tmpl.name, parent);
    if (tmpl.build) tmpl.build(root);
    root.transform().setLocalScale(tmpl.rootScale);
    --building_;
    if (live_ && !building() && root.activeInHierarchy()) wakeSubtree(root);
    return root;
}

namespace {
// Depth first, each object before its children. An inactive object is passed over together with
// its subtree.
template <class Pred>
SceneObject* findDeep(std::span<const Pooled<SceneObject>> list, Pred& pred) {
    for (auto& o : list) {
        if (!o->activeInHierarchy()) continue;
        if (pred(*o)) return o.get();
        if (auto* hit = findDeep(o->children(), pred)) return hit;
    }
    return nullptr;
}

// Walks by index over the live lists, so a visit may add objects (a capture adds its camera).
void visitDeep(const OwnedList<SceneObject, SlotPool::Return>& list, const std::function<void(SceneObject&)>& visit) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        SceneObject& o = *list[i];
        visit(o);
        visitDeep(o.childList(), visit);
    }
}
}  // namespace

SceneObject* Scene::find(std::string_view name) const {
    auto pred = [&](const SceneObject& o) { return o.name() == name; };
    return findDeep(roots_, pred);
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    auto pred = [&](const SceneObject& o) { return o.tag() == tag; };
    return findDeep(roots_, pred);
}

// Matches one name per level and, unlike find, also matches inactive objects. The first of equal
// siblings is taken without going back: for "A/B" with two roots named A, only the first one's
// children are searched. An empty path gives null, and "A/" gives A.
SceneObject* Scene::findByPath(std::string_view path) const {
    std::span<const Pooled<SceneObject>> level = roots_;
    SceneObject* current = nullptr;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        current = nullptr;
        for (auto& o : level)
            if (o->name() == part) {
                current = o.get();
                break;
            }
        if (!current) return nullptr;
        level = current->children();
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current;
}

void Scene::forEachObject(const std::function<void(SceneObject&)>& visit) const { visitDeep(roots_, visit); }

void Scene::wake() {
    // Set before the walk so that a component attached by a hook is woken at once. The walk may
    // then reach an object already woken, which the flags in enableComponent turn into a no-op.
    live_ = true;
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i]->activeInHierarchy()) wakeSubtree(*roots_[i]);
}

void Scene::wakeSubtree(SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) enableComponent(*o.components_[i]);
    for (std::size_t i = 0; i < o.children_.size(); ++i)
        if (o.children_[i]->activeInHierarchy()) wakeSubtree(*o.children_[i]);
}

// May be called repeatedly: the flags let awake run once in a lifetime, onEnable once per
// activation, and keep start from being queued twice. A disabled component still gets awake.
void Scene::enableComponent(Component& c) {
    if (c.destroyRequested_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // Tested after awake, which may itself disable the component or hide its object. The flag is
    // set before the hook so that a nested activation does not call onEnable again.
    if (c.enabled_ && c.object_->activeInHierarchy() && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.onEnable();
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.push_back(&c);
        }
    }
}

void Scene::componentAttached(Component& c) {
    if (live_ && !building() && c.object_->activeInHierarchy()) enableComponent(c);
}

void Scene::activated(Component& c) {
    if (!live_) return;
    enableComponent(c);
}

// Calls onDisable only to match an earlier onEnable, clearing the flag first so that a nested call
// does not repeat it. Disabling a component alone leaves its routines running.
void Scene::deactivated(Component& c) {
    if (!live_ || !c.awoken_) return;
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.onDisable();
    }
    // Routines belong to an active object; hiding the object stops them.
    if (!c.object_->activeInHierarchy()) stopRoutines(c);
}

void Scene::registerCalls(Component& c) {
    const std::uint8_t unused = c.unused_;
    if (!(unused & Component::kUpdate)) updates_.push_back(&c);
    if (!(unused & Component::kFixed)) fixedUpdates_.push_back(&c);
    if (!(unused & Component::kLate)) lateUpdates_.push_back(&c);
}

void Scene::runStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        // Swapping the queue out lets a start hook queue more components; they form the next batch
        // and still start in this call. Sorting is per batch, so a component of order -5 queued by
        // a start runs after the current batch, even after one of order 10.
        batch.swap(pendingStart_);
        std::stable_sort(batch.begin(), batch.end(),
                         [](Component* a, Component* b) { return a->executionOrder() < b->executionOrder(); });
        for (Component* c : batch) {
            c->startQueued_ = false;
            // A component hidden since it was queued is skipped with startQueued_ already cleared,
            // so its next activation can queue it again.
            if (c->started_ || c->destroyRequested_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->start();
            registerCalls(*c);
        }
    }
}

template <class Fn>
void Scene::runCalls(std::vector<Component*>& list, std::uint8_t bit, Fn call) {
    bool dropped = false;
    // Taken once, so a component added during the pass waits for the next one. Dropped entries are
    // nulled and erased after the loop, since erasing here would shift the list and skip a
    // component.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c) continue;
        if (c->destroyRequested_ || !c->isActiveAndEnabled()) continue;
        call(*c);
        if (c->unused_ & bit) {
            list[i] = nullptr;
            dropped = true;
        }
    }
    if (dropped) std::erase(list, nullptr);
}

void Scene::runFixedUpdate() {
    runCalls(fixedUpdates_, Component::kFixed, [](Component& c) { c.fixedUpdate(); });
}

void Scene::runUpdate() {
    runCalls(updates_, Component::kUpdate, [](Component& c) { c.update(); });
}

void Scene::runLateUpdate() {
    runCalls(lateUpdates_, Component::kLate, [](Component& c) { c.lateUpdate(); });
}

void Scene::runDelayedCalls() { scheduler_.run(time().time()); }

std::uint64_t Scene::startRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return 0;
    auto run = std::make_unique<RoutineRun>();
    run->id = nextRoutineId_++;
    run->owner = &owner;
    run->alive = owner.aliveToken();
    run->root = std::move(routine);
    // A nested routine copies this pointer when it is awaited, so the state must keep its address.
    // Each run therefore has its own allocation, and routines_ can grow without moving it.
    run->root.handle().promise().state = &run->state;
    run->state.current = run->root.handle();
    RoutineRun& ref = *run;
    routines_.push_back(std::move(run));
    const std::uint64_t id = ref.id;
    resume(ref);
    return id;
}

void Scene::resume(RoutineRun& run) {
    if (run.stopped || run.state.finished) return;
    run.state.wait = RoutineState::Wait::None;
    // Marks the coroutine as executing. A stop requested from inside the step then just sets
    // stopped, because a coroutine must not be destroyed while it runs; its frame is released
    // below, once control is back.
    run.running = true;
    run.state.current.resume();
    run.running = false;
    // A routine that suspends in frame 10 is stamped 10 and is due when the frame exceeds 10, so
    // it cannot go on before frame 11 even if resumeRoutines runs again in frame 10.
    if (run.state.wait == RoutineState::Wait::Frame) run.state.frameStamp = time().frameCount();
    if (run.state.wait == RoutineState::Wait::Seconds) run.state.until = time().time() + run.state.seconds;
    if (run.stopped) run.root = Routine();
}

void Scene::resumeRoutines() {
    const std::uint64_t frame = time().frameCount();
    const double now = time().time();
    // Holds back erasing in finishStopped, so the indexes and the run reference stay valid when a
    // step stops other routines. Routines started by a step lie past the count and wait for a
    // later pass.
    ++resumingRoutines_;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineRun& run = *routines_[i];
        if (run.stopped || run.state.finished) continue;
        if (run.alive.expired()) {
            run.stopped = true;
            continue;
        }
        // The small margin absorbs rounding: with until at 0.8, a clock that adds 0.1 to 0.7 reads
        // 0.7999999999999999 and would otherwise wait one more frame.
        const bool due = (run.state.wait == RoutineState::Wait::Frame && frame > run.state.frameStamp) ||
                         (run.state.wait == RoutineState::Wait::Seconds && now + 1e-9 >= run.state.until);
        if (due) resume(run);
    }
    --resumingRoutines_;
    finishStopped();
}

void Scene::finishStopped() {
    if (resumingRoutines_ > 0) return;
    for (auto& r : routines_)
        if (r->stopped && !r->running) r->root = Routine();
    // A stopped routine still inside its step is kept, as resume will use it again on return; a
    // later call erases it.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineRun>& r) {
        return !r->running && (r->stopped || r->state.finished);
    });
}

void Scene::stopRoutine(std::uint64_t id) {
    for (auto& r : routines_)
        if (r->id == id) {
            r->stopped = true;
            if (!r->running) r->root = Routine();
        }
    finishStopped();
}

void Scene::stopRoutines(const Component& owner) {
    bool any = false;
    for (auto& r : routines_)
        if (r->owner == &owner && !r->stopped) {
            r->stopped = true;
            any = true;
            if (!r->running) r->root = Routine();
        }
    if (any) finishStopped();
}

// Finished and stopped runs can stay listed until the next finishStopped, so the list's size would
// count too many.
std::size_t Scene::runningRoutines() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) {
        return !r->stopped && !r->state.finished;
    }));
}

void Scene::requestDestroy(SceneObject& o) {
    o.destroyRequested_ = true;
    destroyObjects_.push_back(&o);
}

void Scene::requestDestroy(Component& c) {
    c.destroyRequested_ = true;
    destroyComponents_.push_back(&c);
}

void Scene::forget(Component& c) {
    // The call lists drop it in dropDoomed(), once per batch, before it is freed.
    scheduler_.cancel(&c);
    stopRoutines(c);
}

// Reads the flag through each pointer, so it must run after the doomed are marked and before they
// are freed.
void Scene::dropDoomed() {
    auto doomed = [](Component* c) { return c == nullptr || c->destroyRequested_; };
    std::erase_if(updates_, doomed);
    std::erase_if(fixedUpdates_, doomed);
    std::erase_if(lateUpdates_, doomed);
    std::erase_if(pendingStart_, doomed);
}

// Runs the last hooks and frees nothing. A component that never had awake gets no onDestroy.
void Scene::destroyComponentNow(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.onDisable();
    }
    if (c.awoken_) c.onDestroy();
    forget(c);
}

// Children go before the object's own components, so a parent's onDestroy follows those of its
// children. Marking each level lets the later sweeps find the whole subtree by its flags.
void Scene::destroyNow(SceneObject& o) {
    o.destroyRequested_ = true;
    // By index: a destroy call may add a child or a component here, which then goes too.
    for (std::size_t i = 0; i < o.children_.size(); ++i) destroyNow(*o.children_[i]);
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        c.destroyRequested_ = true;
        destroyComponentNow(c);
    }
}

void Scene::flushDestroyed() {
    // The hooks may request more destruction; it lands in the swapped-out, empty queues and is
    // handled by another round of this same flush.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        std::vector<Component*> components;
        components.swap(destroyComponents_);
        for (Component* c : components)
            if (!c->object_->destroyRequested_) destroyComponentNow(*c);  // else it goes with its object below
        dropDoomed();
        for (Component* c : components) {
            if (c->object_->destroyRequested_) continue;
            c->object_->components_.eraseIf([c](const Pooled<Component>& p) { return p.get() == c; });
        }
        std::vector<SceneObject*> objects;
        objects.swap(destroyObjects_);
        // Objects below another doomed object go with their ancestor.
        auto doomedAncestor = [](SceneObject* o) {
            for (SceneObject* p = o->parent(); p; p = p->parent())
                if (p->destroyRequested_) return true;
            return false;
        };
        // If A and its descendant B were both requested, A alone is a top: destroyNow reaches B
        // through A, and taking B separately would run its onDestroy twice.
        std::vector<SceneObject*> tops;
        for (SceneObject* o : objects)
            if (!doomedAncestor(o)) tops.push_back(o);
        // Each parent is listed once and swept after all the hooks have run, so 1,000 doomed
        // siblings cost one pass over their list instead of 1,000.
        std::vector<SceneObject*> parents;  // null stands for the roots
        for (SceneObject* o : tops) {
            destroyNow(*o);
            if (std::find(parents.begin(), parents.end(), o->parent()) == parents.end()) parents.push_back(o->parent());
        }
        // These lists also hold raw pointers, so they are swept before the objects are freed
        // below.
        std::erase_if(moved_, [](SceneObject* m) { return m->destroyRequested_; });
        std::erase_if(movedDrawn_, [](SceneObject* m) { return m->destroyRequested_; });
        dropDoomed();
        for (SceneObject* p : parents) {
            auto& list = p ? p->children_ : roots_;
            list.eraseIf([](const Pooled<SceneObject>& o) { return o->destroyRequested_; });
        }
    }
    std::erase(updates_, nullptr);
    std::erase(fixedUpdates_, nullptr);
    std::erase(lateUpdates_, nullptr);
}

void Scene::restartWorldStamps() {
    // A stale cache stays stale; every other one gets the first stamp, which no child's stamp
    // exceeds, so nothing below a parent keeps a cache worked out before its parent's.
    forEachObject([](SceneObject& o) {
        if (o.transform().stamp_ != Transform::kStale) o.transform().stamp_ = kFirstWorldStamp;
    });
    worldStamps_ = kFirstWorldStamp;
}

void Scene::sendQuit() {
    forEachObject([](SceneObject& o) {
        // Skips this object's components, but the walk still goes on to its children. Hidden and
        // disabled components are told too, provided awake has run.
        if (o.destroyRequested_) return;
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.awoken_ && !c.destroyRequested_) c.onApplicationQuit();
        }
    });
}

// Runs the hooks for the whole tree while its objects are still allocated, then releases routines,
// and frees the objects last. An onDestroy can thus still reach other objects of the scene.
void Scene::unload() {
    updates_.clear();
    fixedUpdates_.clear();
    lateUpdates_.clear();
    pendingStart_.clear();
    for (auto& root : roots_) root->destroyRequested_ = true;
    // By index: a destroy call may make a new root, which then goes too.
    for (std::size_t i = 0; i < roots_.size(); ++i) destroyNow(*roots_[i]);
    destroyObjects_.clear();
    destroyComponents_.clear();
    for (auto& r : routines_) {
        r->stopped = true;
        if (!r->running) r->root = Routine();
    }
    routines_.clear();
    moved_.clear();
    movedDrawn_.clear();
    roots_.clear();
    // Cleared a second time because live_ is still true during the hooks: a component attached by
    // one is woken and may be queued for start, leaving a pointer to an object that is now gone.
    updates_.clear();
    fixedUpdates_.clear();
    lateUpdates_.clear();
    pendingStart_.clear();
    live_ = false;
}

}  // namespace engine
