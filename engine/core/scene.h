#pragma once
// Scenes, layers and the transition-scene base.
#include <functional>
#include <map>
#include <typeinfo>
#include <string>
#include <vector>

#include "core/node.h"

namespace tide {

class Event;
class EventListener;
class Touch;

// A node with the window as content size; its anchor is ignored for positioning
// but is the pivot of its scale.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
  const char* typeName() const override { return "Scene"; }
  // The class name of the scene's first layer (trace and driver), or "Scene".
  virtual std::string layerClassName() const;
  virtual bool isTransition() const { return false; }
};

// A layer: window-size content, anchor (0.5, 0.5) ignored. Its touch switch
// registers exactly one non-swallowing listener calling the overridable handlers;
// its keypad switch is a stored flag only.
class Layer : public Node {
 public:
  enum class TouchMode { OneByOne, AllAtOnce };

  static Layer* create();
  ~Layer() override;
  bool init() override;
  const char* typeName() const override { return "Layer"; }

  void setTouchEnabled(bool on);
  bool isTouchEnabled() const;
  void setTouchMode(TouchMode m);
  TouchMode getTouchMode() const { return touchMode_; }
  void setKeypadEnabled(bool on) { keypad_ = on; }
  bool isKeypadEnabled() const { return keypad_; }

  // Default handlers decline and do nothing.
  virtual bool onTouchBegan(Touch* t, Event* e);
  virtual void onTouchMoved(Touch* t, Event* e);
  virtual void onTouchEnded(Touch* t, Event* e);
  virtual void onTouchCancelled(Touch* t, Event* e);
  virtual void onTouchesBegan(const std::vector<Touch*>& ts, Event* e);
  virtual void onTouchesMoved(const std::vector<Touch*>& ts, Event* e);
  virtual void onTouchesEnded(const std::vector<Touch*>& ts, Event* e);
  virtual void onTouchesCancelled(const std::vector<Touch*>& ts, Event* e);

 private:
  EventListener* touchListener_ = nullptr;
  TouchMode touchMode_ = TouchMode::OneByOne;
  bool keypad_ = false;
};

// A layer filled with one colour (opacity from the node).
class LayerColor : public Layer {
 public:
  static LayerColor* create(const Color4B& c);
  static LayerColor* create(const Color4B& c, float w, float h);
  bool initWithColor(const Color4B& c, float w, float h);
  const char* typeName() const override { return "LayerColor"; }
  void draw(RenderContext& ctx, const DrawState& self) override;
};

// Base of scene transitions. Entry (when it becomes the running scene): input
// block on, outgoing told its exit started, incoming entered — its timers count
// from now. finish(): both scenes' transforms reset, incoming shown, outgoing
// hidden; the director makes the incoming scene the running one at the next
// frame's step 8. Exit: input block off, outgoing exits and is cleaned up,
// incoming gets entry-transition-finished (it is not entered again).
class TransitionScene : public Scene {
 public:
  ~TransitionScene() override;
  virtual bool initWithDuration(float t, Scene* incoming);
  const char* typeName() const override { return "TransitionScene"; }
  bool isTransition() const override { return true; }
  std::string layerClassName() const override;
  // The transition's own class name for the trace ("TransitionFade", ...).
  virtual std::string kindName() const;

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void finish();

  Scene* getInScene() const { return in_; }
  Scene* getOutScene() const { return out_; }
  float getDuration() const { return duration_; }
  double elapsed() const;

  void visit(RenderContext& ctx, const DrawState& parent) override;
  void setOutScene(Scene* out);  // by the director when the transition starts

 protected:
  Scene* in_ = nullptr;
  Scene* out_ = nullptr;
  float duration_ = 0;
  double startTime_ = 0;
  bool finished_ = false;
};

// Fade through a colour: the colour rises 0→255 over the first half, the scenes
// are exchanged, it falls back over the second half.
class TransitionFade : public TransitionScene {
 public:
  static TransitionFade* create(float t, Scene* incoming, const Color3B& c = {0, 0, 0});
  bool initWithDuration(float t, Scene* incoming) override;
  std::string kindName() const override { return "TransitionFade"; }
  void onEnter() override;
  void onExit() override;

 private:
  Color3B color_{0, 0, 0};
  LayerColor* layer_ = nullptr;
};

// Scenes that can be started by the class name of their layer (`--scene NAME`).
class SceneRegistry {
 public:
  using Factory = std::function<Scene*()>;
  static SceneRegistry& get();
  void add(const std::string& layerClass, Factory f) { factories_[layerClass] = std::move(f); }
  Scene* make(const std::string& layerClass) const;
  bool has(const std::string& layerClass) const { return factories_.count(layerClass) != 0; }
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Factory> factories_;
};

// Demangled dynamic class name of an object ("Phase1").
std::string className(const void* obj, const std::type_info& ti);
template <class T>
std::string classNameOf(const T* obj) {
  return obj ? className(obj, typeid(*obj)) : std::string();
}

}  // namespace tide
