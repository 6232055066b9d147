#pragma once
// Button menus and their items. A menu is a layer whose children are items; the
// standard menu takes one touch at a time through a swallowing one-by-one
// listener and activates the item under the finger when it is released.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/scene.h"

namespace tide {

class EventListener;
class Touch;

// A touchable item: enabled flag, selected state and a callback run on activation.
// Anchor (0.5, 0.5); colour and opacity cascade to its children.
class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref*)>;

  static MenuItem* create(const Callback& callback = nullptr);
  MenuItem();
  ~MenuItem() override;
  bool init() override;
  virtual bool initWithCallback(const Callback& callback);
  const char* typeName() const override { return "MenuItem"; }

  // Calls the callback (if any) with the item, when enabled.
  virtual void activate();
  virtual void selected();
  virtual void unselected();
  bool isSelected() const { return selected_; }
  virtual void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  void setCallback(const Callback& callback) { callback_ = callback; }

  // rect(0, 0, content size), in the item's own space.
  Rect rect() const;
  // True when the point (world space) lies in rect() once taken into the item's
  // own space, edges included. A chain with a scale of 0 never hits.
  bool containsWorldPoint(const Vec2& world) const;

 protected:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

// An item drawn with pictures: the normal one, and optionally one shown while
// selected and one shown while disabled. The content size follows the normal image.
class MenuItemImage : public MenuItem {
 public:
  static MenuItemImage* create();
  static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                               const Callback& callback = nullptr);
  static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                               const std::string& disabledFile, const Callback& callback = nullptr);
  // With image nodes made elsewhere (any may be null).
  static MenuItemImage* createWithImages(Node* normal, Node* selected, Node* disabled,
                                         const Callback& callback = nullptr);
  ~MenuItemImage() override;

  virtual bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                             const std::string& disabledFile, const Callback& callback);
  virtual bool initWithImages(Node* normal, Node* selected, Node* disabled,
                              const Callback& callback);
  const char* typeName() const override { return "MenuItemImage"; }

  // Replacing the normal or the selected image resizes the item to the normal one.
  virtual void setNormalImage(Node* image);
  virtual void setSelectedImage(Node* image);
  virtual void setDisabledImage(Node* image);
  Node* getNormalImage() const { return normalImage_; }
  Node* getSelectedImage() const { return selectedImage_; }
  Node* getDisabledImage() const { return disabledImage_; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool on) override;

 protected:
  // Shows the image that fits the state: disabled, selected or normal.
  void updateImages();
  void replaceImage(Node*& slot, Node* image);

  Node* normalImage_ = nullptr;
  Node* selectedImage_ = nullptr;
  Node* disabledImage_ = nullptr;
};

class Menu : public Layer {
 public:
  enum class State { Waiting, TrackingTouch };

  static Menu* create();
  static Menu* create(std::initializer_list<MenuItem*> items);
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  ~Menu() override;
  bool init() override;
  // Items become children with z = their index. Layer defaults, placed at the
  // window centre, cascade on. Without `defaultListener` no listener is made:
  // a subclass registers its own (the layer's touch switch, for instance).
  virtual bool initWithArray(const std::vector<MenuItem*>& items, bool defaultListener = true);
  const char* typeName() const override { return "Menu"; }

  // Off: new touches are declined and nothing looks different; a touch already
  // tracked goes on.
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  State getState() const { return state_; }
  MenuItem* getSelectedItem() const { return selectedItem_; }

  // In child order, centred on the menu's origin, using content size × scale.
  void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
  void alignItemsHorizontallyWithPadding(float padding);
  void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
  void alignItemsVerticallyWithPadding(float padding);  // the first item at the top

  // Down claims only while waiting, enabled, visible with every ancestor visible,
  // and on an item. Move re-selects; up re-evaluates, unselects and activates;
  // cancel unselects.
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  // The visible, enabled item under the touch, searched from the topmost down;
  // none where a scroll view the menu lies in hides the point.
  virtual MenuItem* getItemForTouch(Touch* touch);

  void onExit() override;

  static constexpr float kDefaultPadding = 5;

 protected:
  void setSelectedItem(MenuItem* item);  // retains it while selected
  // Waiting, enabled and visible, with every ancestor visible.
  bool canTakeTouch() const;
  // The item under the touch becomes the selected one (or none).
  void selectItemUnder(Touch* touch);
  // Unselects the selected item, if any, and waits for the next touch.
  void dropTouch();

  State state_ = State::Waiting;
  MenuItem* selectedItem_ = nullptr;
  bool enabled_ = true;
};

}  // namespace tide
