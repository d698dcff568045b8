/*
 * The base class of components, mostly a thin layer that hands timers, routines and destruction to
 * the scene of the object it is attached to. Methods that reach for the scene or transform need
 * object_ to be set, so they may be called only on an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
    // Only a component that handed out a token has one to drop. The object and its scene must
    // still exist at this point.
    if (hasToken_) object_->scene().dropAliveToken(*this);
}

std::weak_ptr<const void> Component::aliveToken() const {
    // An unattached component gives an empty weak_ptr, which reads as expired.
    if (!object_) return {};
    hasToken_ = true;
    return object_->scene().aliveToken(*this);
}

Scene& Component::scene() const { return object_->scene(); }

Transform& Component::transform() const { return object_->transform(); }

std::string Component::typeName() const { return readableTypeName(typeid(*this)); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !destroyRequested_;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored in any case, but the scene hears of the change only for an awoken
    // component on an active object.
    if (!object_ || !object_->activeInHierarchy() || !awoken_) return;
    if (enabled)
        scene().activated(*this);
    else
        scene().deactivated(*this);
}

void Component::invoke(std::function<void()> fn, double seconds) {
    // Due times are absolute scene times: at time 10, a delay of 2 is due at 12. The interval of
    // -1 stands where invokeRepeating passes its period.
    scene().scheduler().add(this, std::move(fn), scene().time().time() + seconds, -1);
}

void Component::invokeRepeating(std::function<void()> fn, double seconds, double interval) {
    scene().scheduler().add(this, std::move(fn), scene().time().time() + seconds, interval);
}

void Component::cancelInvoke() { scene().scheduler().cancel(this); }

std::uint64_t Component::startRoutine(Routine routine) { return scene().startRoutine(*this, std::move(routine)); }

void Component::stopRoutine(std::uint64_t id) { scene().stopRoutine(id); }

void Component::stopAllRoutines() { scene().stopRoutines(*this); }

void Component::destroy() {
    if (destroyRequested_) return;
    scene().requestDestroy(*this);
}

}  // namespace engine
