/*
 * Provides window-sized scenes and layers, and transitions that lead from one scene to the next. A
 * transition is itself a scene that holds a reference to both others without making them children,
 * so it has to draw them and call their lifecycle hooks itself. Its onEnter starts the incoming
 * scene, finish hands over to the director, and onExit closes the outgoing one. setOutScene must
 * come before onEnter, or the outgoing scene is not told that it is leaving.
 */
#include "core/scene.h"

#include <cxxabi.h>

#include <cstdlib>

#include "actions/actions.h"
#include "core/director.h"
#include "core/log.h"
#include "gfx/render_context.h"
#include "input/dispatcher.h"
#include "input/listener.h"

namespace tide {

std::string className(const void*, const std::type_info& ti) {
  int status = 0;
  // The demangled name, such as tide::Layer for N4tide5LayerE, is allocated with malloc and must
  // be freed here. On failure the pointer is null, which free accepts, and the raw name is used.
  char* d = abi::__cxa_demangle(ti.name(), nullptr, nullptr, &status);
  std::string s = (status == 0 && d) ? d : ti.name();
  std::free(d);
  return s;
}

// ---- Scene -------------------------------------------------------------------------

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

bool Scene::init() {
  Size win = Director::get().getWinSize();
  setContentSize(win);
  setAnchorPoint({0.5f, 0.5f});
  setIgnoreAnchorPointForPosition(true);
  return true;
}

std::string Scene::layerClassName() const {
  // Children are in z order, so the Layer with the lowest z gives the name, and a LayerColor
  // background counts too.
  for (Node* c : children_)
    if (dynamic_cast<Layer*>(c)) return classNameOf(c);
  return "Scene";
}

// ---- Layer -------------------------------------------------------------------------

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

Layer::~Layer() {
  // Drops only this layer's own reference; the Node destructor, which runs next, takes the
  // listener out of the dispatcher.
  if (touchListener_) touchListener_->release();
}

bool Layer::init() {
  setContentSize(Director::get().getWinSize());
  setAnchorPoint({0.5f, 0.5f});
  setIgnoreAnchorPointForPosition(true);
  return true;
}

bool Layer::isTouchEnabled() const {
  return touchListener_ != nullptr && touchListener_->isRegistered();
}

void Layer::setTouchEnabled(bool on) {
  // A cleanup removes the listener behind our back: the switch then reads off.
  if (touchListener_ && !touchListener_->isRegistered()) {
    touchListener_->release();
    touchListener_ = nullptr;
  }
  // By now a listener that is present is also registered, so enabling twice adds nothing, while
  // enabling after a cleanup builds a new one.
  if (on == (touchListener_ != nullptr)) return;
  EventDispatcher& disp = Director::get().dispatcher();
  if (!on) {
    disp.removeEventListener(touchListener_);
    touchListener_->release();
    touchListener_ = nullptr;
    return;
  }
  if (touchMode_ == TouchMode::OneByOne) {
    auto* l = new TouchOneByOneListener();
    l->setSwallowTouches(false);
    // The callbacks hold a plain this and no reference, so layer and listener do not keep each
    // other alive. They call virtual methods, so a subclass only overrides the handlers.
    l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    touchListener_ = l;
  } else {
    auto* l = new TouchAllAtOnceListener();
    l->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
    l->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
    l->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
    l->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) {
      onTouchesCancelled(t, e);
    };
    touchListener_ = l;
  }
  disp.addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void Layer::setTouchMode(TouchMode m) {
  if (m == touchMode_) return;
  // The kind of listener is fixed when touch is enabled, so a live one is removed under the old
  // mode and built again under the new. With touch off, the mode just waits for the next enable.
  bool on = isTouchEnabled();
  if (on) setTouchEnabled(false);
  touchMode_ = m;
  if (on) setTouchEnabled(true);
}

bool Layer::onTouchBegan(Touch*, Event*) { return false; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}

// ---- LayerColor --------------------------------------------------------------------

LayerColor* LayerColor::create(const Color4B& c) {
  Size win = Director::get().getWinSize();
  return create(c, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& c, float w, float h) {
  auto* l = new (std::nothrow) LayerColor();
  if (l && l->initWithColor(c, w, h)) return static_cast<LayerColor*>(l->autorelease());
  delete l;
  return nullptr;
}

bool LayerColor::initWithColor(const Color4B& c, float w, float h) {
  // The base sets the window size, so the real size has to follow it. Alpha is kept as the node's
  // opacity, which lets fade actions work on it; draw puts the two together again from the
  // displayed values.
  Layer::init();
  setContentSize({w, h});
  setColor({c.r, c.g, c.b});
  setOpacity(c.a);
  return true;
}

void LayerColor::draw(RenderContext& ctx, const DrawState& self) {
  ctx.fillRect(self.world, Rect(0, 0, contentSize_.width, contentSize_.height),
               Color4B{self.color.r, self.color.g, self.color.b, self.opacity});
}

// ---- TransitionScene ---------------------------------------------------------------

TransitionScene::~TransitionScene() {
  // onExit has normally let go of the outgoing scene already; a transition that never ran still
  // holds both.
  if (in_) in_->release();
  if (out_) out_->release();
}

bool TransitionScene::initWithDuration(float t, Scene* incoming) {
  if (!incoming || !Scene::init()) return false;
  duration_ = t;
  in_ = incoming;
  in_->retain();
  return true;
}

std::string TransitionScene::layerClassName() const {
  return in_ ? in_->layerClassName() : std::string("Scene");
}

std::string TransitionScene::kindName() const { return classNameOf(this); }

void TransitionScene::setOutScene(Scene* out) {
  assignRetained(out_, out);
}

double TransitionScene::elapsed() const { return Director::get().time() - startTime_; }

void TransitionScene::onEnter() {
  startTime_ = Director::get().time();
  Scene::onEnter();
  Director::get().dispatcher().setTransitionBlock(true);
  // The outgoing scene gets only the first exit hook here and keeps running until this
  // transition's onExit. The incoming one is entered but hears onEnterTransitionDidFinish only
  // then, so for the whole transition both have live timers and actions.
  if (out_) out_->onExitTransitionDidStart();
  // The incoming scene runs from now, although it is not yet shown.
  if (in_ && !in_->isRunning()) in_->onEnter();
}

void TransitionScene::finish() {
  // Further calls do nothing, so the director is told once. Both scenes get back their plain
  // position, scale and rotation, whatever the effect did to them.
  if (finished_) return;
  finished_ = true;
  for (Scene* s : {in_, out_}) {
    if (!s) continue;
    s->setPosition(0, 0);
    s->setScale(1);
    s->setRotation(0);
  }
  if (in_) in_->setVisible(true);
  if (out_) out_->setVisible(false);
  Director::get().finishTransition(this, in_);
}

void TransitionScene::onExit() {
  Scene::onExit();
  Director::get().dispatcher().setTransitionBlock(false);
  // The outgoing scene is exited, cleaned up and released before the incoming one is told, so that
  // hook runs with the old scene closed and the transition block lifted.
  if (out_) {
    if (out_->isRunning()) out_->onExit();
    out_->cleanup();
    out_->release();
    out_ = nullptr;
  }
  if (in_) in_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
  // Only the transition's own subtree: the incoming scene lives on.
  Scene::cleanup();
}

void TransitionScene::visit(RenderContext& ctx, const DrawState& parent) {
  // Neither scene is a child, so the base visit would not reach them. The outgoing one lies
  // underneath, then the incoming one, then the transition's own children such as the fade layer.
  // Both scenes get the parent's state, not the transition's.
  if (out_ && out_->isVisible()) out_->visit(ctx, parent);
  if (in_ && in_->isVisible()) in_->visit(ctx, parent);
  Scene::visit(ctx, parent);
}

// ---- TransitionFade ----------------------------------------------------------------

TransitionFade* TransitionFade::create(float t, Scene* incoming, const Color3B& c) {
  auto* f = new (std::nothrow) TransitionFade();
  if (f) f->color_ = c;
  if (f && f->initWithDuration(t, incoming)) return static_cast<TransitionFade*>(f->autorelease());
  delete f;
  return nullptr;
}

bool TransitionFade::initWithDuration(float t, Scene* incoming) {
  return TransitionScene::initWithDuration(t, incoming);
}

void TransitionFade::onEnter() {
  // Must come first: it marks the transition as running, so that addChild enters the layer and its
  // actions start unpaused.
  TransitionScene::onEnter();
  if (in_) in_->setVisible(false);
  layer_ = LayerColor::create(Color4B{color_.r, color_.g, color_.b, 0});
  addChild(layer_, 2);
  layer_->setOpacity(0);
  // With a duration of 1, the layer covers the old scene in 0.5 s, the scenes are switched while
  // it is opaque, and it clears in the other 0.5 s before finish.
  float half = duration_ / 2;
  layer_->runAction(Sequence::create({
      FadeIn::create(half),
      CallFunc::create([this] {
        if (in_) in_->setVisible(true);
        if (out_) out_->setVisible(false);
      }),
      FadeOut::create(half),
      CallFunc::create([this] { finish(); }),
  }));
}

void TransitionFade::onExit() {
  TransitionScene::onExit();
  if (layer_) {
    // layer_ holds no reference of its own and the layer may be destroyed here, so the pointer is
    // cleared. Removal also stops its actions, whose callbacks use this transition.
    layer_->removeFromParent();
    layer_ = nullptr;
  }
}

// ---- SceneRegistry -----------------------------------------------------------------

SceneRegistry& SceneRegistry::get() {
  static SceneRegistry r;
  return r;
}

Scene* SceneRegistry::make(const std::string& layerClass) const {
  auto it = factories_.find(layerClass);
  // An unregistered name gives null, which callers have to check.
  return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> SceneRegistry::names() const {
  std::vector<std::string> n;
  for (auto& [k, v] : factories_) n.push_back(k);
  return n;
}

}  // namespace tide
