// Placeholder: replaced by the real dispatcher.
#include "input/dispatcher.h"

namespace tide {
struct EventDispatcher::Impl {};
EventDispatcher::EventDispatcher() : impl_(std::make_unique<Impl>()) {}
EventDispatcher::~EventDispatcher() = default;
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener*, Node*) {}
void EventDispatcher::removeEventListener(EventListener*) {}
void EventDispatcher::removeListenersFor(Node*) {}
void EventDispatcher::pauseTarget(Node*) {}
void EventDispatcher::resumeTarget(Node*) {}
std::vector<EventListener*> EventDispatcher::listenersFor(const Node*) const { return {}; }
void EventDispatcher::queueTouch(TouchPhase, const TouchInput&) {}
void EventDispatcher::queueKey(int, bool) {}
void EventDispatcher::cancelAllTouches() {}
void EventDispatcher::processQueued() {}
std::vector<int> EventDispatcher::activeTouchIds() const { return {}; }
void EventDispatcher::clear() {}
TouchOneByOneListener* TouchOneByOneListener::create() { return static_cast<TouchOneByOneListener*>((new TouchOneByOneListener())->autorelease()); }
TouchAllAtOnceListener* TouchAllAtOnceListener::create() { return static_cast<TouchAllAtOnceListener*>((new TouchAllAtOnceListener())->autorelease()); }
KeyboardListener* KeyboardListener::create() { return static_cast<KeyboardListener*>((new KeyboardListener())->autorelease()); }
}  // namespace tide
