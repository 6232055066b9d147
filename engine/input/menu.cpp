/*
 * Provides tappable items and the menu that drives them by touch. A Menu registers one swallowing
 * listener for itself and tracks a single touch: the press selects the item under the finger,
 * moves shift the selection, and the release activates the item it ends on. The state is Waiting
 * between touches and TrackingTouch during one, and the selected item is retained meanwhile. Items
 * only hold their flags and callback; the image variant also switches between up to three child
 * pictures whenever a flag changes.
 */
#include "input/menu.h"

#include <cmath>

#include "core/director.h"
#include "core/log.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "input/dispatcher.h"
#include "input/listener.h"
#include "input/touch.h"

namespace tide {

// ---- MenuItem ----------------------------------------------------------------------

MenuItem* MenuItem::create(const Callback& callback) {
  auto* item = new MenuItem();
  if (item->initWithCallback(callback)) return static_cast<MenuItem*>(item->autorelease());
  delete item;
  return nullptr;
}

MenuItem::MenuItem() = default;
MenuItem::~MenuItem() = default;

bool MenuItem::init() { return initWithCallback(nullptr); }

bool MenuItem::initWithCallback(const Callback& callback) {
  setAnchorPoint({0.5f, 0.5f});
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  callback_ = callback;
  enabled_ = true;
  selected_ = false;
  return true;
}

// Does nothing for a disabled item or one without a callback. The guard keeps the item alive if
// the callback removes it from its menu.
void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  RefGuard keep(this);
  Callback cb = callback_;  // the callback may replace itself
  cb(this);
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool on) { enabled_ = on; }

// In the item's own space the lower left corner is 0,0 whatever the anchor point is.
Rect MenuItem::rect() const { return Rect(0, 0, contentSize_.width, contentSize_.height); }

bool MenuItem::containsWorldPoint(const Vec2& world) const {
  // A scale of 0, for example, has no inverse, so the point cannot be converted and the item
  // counts as not hit.
  if (!hasInvertibleWorldTransform()) return false;
  return rect().containsPoint(convertToNodeSpace(world));
}

// ---- MenuItemImage -----------------------------------------------------------------

MenuItemImage* MenuItemImage::create() { return createWithImages(nullptr, nullptr, nullptr); }

MenuItemImage* MenuItemImage::create(const std::string& normalFile,
                                     const std::string& selectedFile, const Callback& callback) {
  return create(normalFile, selectedFile, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile,
                                     const std::string& selectedFile,
                                     const std::string& disabledFile, const Callback& callback) {
  auto* item = new MenuItemImage();
  if (item->initWithFiles(normalFile, selectedFile, disabledFile, callback))
    return static_cast<MenuItemImage*>(item->autorelease());
  delete item;
  return nullptr;
}

MenuItemImage* MenuItemImage::createWithImages(Node* normal, Node* selected, Node* disabled,
                                               const Callback& callback) {
  auto* item = new MenuItemImage();
  if (item->initWithImages(normal, selected, disabled, callback))
    return static_cast<MenuItemImage*>(item->autorelease());
  delete item;
  return nullptr;
}

// Gives back the slots' own references, which are separate from the item's hold on its children.
MenuItemImage::~MenuItemImage() {
  for (Node* img : {normalImage_, selectedImage_, disabledImage_})
    if (img) img->release();
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, const Callback& callback) {
  // A missing picture leaves its slot empty; the item itself still works.
  Node* normal = Sprite::create(normalFile);
  Node* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
  Node* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
  return initWithImages(normal, selected, disabled, callback);
}

bool MenuItemImage::initWithImages(Node* normal, Node* selected, Node* disabled,
                                   const Callback& callback) {
  if (!MenuItem::initWithCallback(callback)) return false;
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

// Puts a picture into a slot, or empties the slot when image is null. A picture that already has a
// parent is refused and the slot keeps its old one; so one node cannot fill two slots, because the
// first makes it a child here.
void MenuItemImage::replaceImage(Node*& slot, Node* image) {
  if (image == slot) return;
  if (image && image->getParent()) {
    log("menu", "menu image already has a parent; not used");
    return;
  }
  Node* old = slot;
  slot = image;
  if (image) {
    image->retain();
    // Anchored and placed at the lower left, so the picture lines up with the area that rect
    // tests.
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    addChild(image);
  }
  if (old) {
    old->removeFromParent();
    old->release();
  }
}

// The item takes its size, and with it its touch area, from the normal picture; without one the
// size is zero. The slot is read again rather than image, since replaceImage may have refused it.
void MenuItemImage::setNormalImage(Node* image) {
  replaceImage(normalImage_, image);
  setContentSize(normalImage_ ? normalImage_->getContentSize() : Size());
  updateImages();
}

void MenuItemImage::setSelectedImage(Node* image) {
  replaceImage(selectedImage_, image);
  setContentSize(normalImage_ ? normalImage_->getContentSize() : Size());
  updateImages();
}

void MenuItemImage::setDisabledImage(Node* image) {
  replaceImage(disabledImage_, image);
  updateImages();
}

void MenuItemImage::selected() {
  MenuItem::selected();
  updateImages();
}

void MenuItemImage::unselected() {
  MenuItem::unselected();
  updateImages();
}

void MenuItemImage::setEnabled(bool on) {
  MenuItem::setEnabled(on);
  updateImages();
}

// A disabled item without a disabled picture shows the normal one, even while selected. A missing
// selected picture falls back to the normal one too.
void MenuItemImage::updateImages() {
  Node* shown = normalImage_;
  if (!enabled_ && disabledImage_)
    shown = disabledImage_;
  else if (enabled_ && selected_ && selectedImage_)
    shown = selectedImage_;
  for (Node* img : {normalImage_, selectedImage_, disabledImage_})
    if (img) img->setVisible(img == shown);
}

// ---- Menu --------------------------------------------------------------------------

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
  return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  auto* menu = new Menu();
  if (menu->initWithArray(items)) return static_cast<Menu*>(menu->autorelease());
  delete menu;
  return nullptr;
}

Menu::~Menu() {
  if (selectedItem_) selectedItem_->release();
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items, bool defaultListener) {
  if (!Layer::init()) return false;
  Size win = Director::get().getWinSize();
  setPosition(win.width / 2, win.height / 2);
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  // A null item uses up a z value as well: for A, null, B the children get 0 and 2.
  int z = 0;
  for (MenuItem* item : items) {
    if (!item) {
      log("menu", "null item %d in a menu; skipped", z++);
      continue;
    }
    addChild(item, z++);
  }
  state_ = State::Waiting;
  enabled_ = true;
  if (defaultListener) {
    auto* l = TouchOneByOneListener::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::get().dispatcher().addEventListenerWithSceneGraphPriority(l, this);
  }
  return true;
}

void Menu::setSelectedItem(MenuItem* item) {
  assignRetained(selectedItem_, item);
}

// Goes through the children from last to first, so where items overlap the later one wins. Hidden
// and disabled items are passed over and let the touch reach an item beneath.
MenuItem* Menu::getItemForTouch(Touch* touch) {
  if (!touch) return nullptr;
  Vec2 p = touch->getLocation();
  if (!insideClippingWindows(this, p)) return nullptr;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    if (item->containsWorldPoint(p)) return item;
  }
  return nullptr;
}

// The dispatcher also serves listeners of hidden nodes, so the menu itself has to check its own
// visibility and that of each ancestor. The state test turns away a second finger while one is
// tracked.
bool Menu::canTakeTouch() const {
  if (state_ != State::Waiting || !enabled_ || !visible_) return false;
  for (Node* p = parent_; p; p = p->getParent())
    if (!p->isVisible()) return false;
  return true;
}

// Sliding off an item onto empty space leaves nothing selected; sliding back selects it again. The
// old item is told before setSelectedItem gives up the reference to it.
void Menu::selectItemUnder(Touch* touch) {
  MenuItem* item = getItemForTouch(touch);
  if (item == selectedItem_) return;
  if (selectedItem_) selectedItem_->unselected();
  setSelectedItem(item);
  if (item) item->selected();
}

void Menu::dropTouch() {
  if (selectedItem_) selectedItem_->unselected();
  setSelectedItem(nullptr);
  state_ = State::Waiting;
}

// Returning false leaves the touch to listeners further down; returning true claims and swallows
// it.
bool Menu::onTouchBegan(Touch* touch, Event*) {
  if (!canTakeTouch()) return false;
  MenuItem* item = getItemForTouch(touch);
  if (!item) return false;
  setSelectedItem(item);
  item->selected();
  state_ = State::TrackingTouch;
  return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
  if (state_ != State::TrackingTouch) return;
  selectItemUnder(touch);
}

void Menu::onTouchEnded(Touch* touch, Event* event) {
  if (state_ != State::TrackingTouch) return;
  onTouchMoved(touch, event);  // only the release point counts
  MenuItem* item = selectedItem_;
  // setSelectedItem below drops the menu's reference, and the item is still needed afterwards.
  RefGuard keep(item);
  setSelectedItem(nullptr);
  // Back to Waiting before activate, so the callback finds the menu finished with this touch. An
  // item disabled or hidden during the press is no longer found at the release and is not
  // activated.
  state_ = State::Waiting;
  if (item) {
    item->unselected();
    item->activate();
  }
}

void Menu::onTouchCancelled(Touch*, Event*) {
  if (state_ != State::TrackingTouch) return;
  dropTouch();
}

void Menu::onExit() {
  // A menu leaving the scene mid-touch would otherwise stay stuck tracking it.
  if (state_ == State::TrackingTouch) dropTouch();
  Layer::onExit();
}

// Centres the row on the menu's origin. Starting at -padding cancels the one gap too many: widths
// 100 and 50 with padding 10 give 160, so the row runs from -80 to 80 with centres at -30 and 55.
// This relies on centred anchor points; fabs covers mirrored items with a negative scale.
void Menu::alignItemsHorizontallyWithPadding(float padding) {
  float width = -padding;
  for (Node* c : children_) width += std::fabs(c->getContentSize().width * c->getScaleX()) + padding;
  float x = -width / 2;
  for (Node* c : children_) {
    float w = std::fabs(c->getContentSize().width * c->getScaleX());
    c->setPosition(x + w / 2, 0);
    x += w + padding;
  }
}

// The first child goes on top: heights 40 and 20 with padding 10 give 70, with centres at 15 and
// -25.
void Menu::alignItemsVerticallyWithPadding(float padding) {
  float height = -padding;
  for (Node* c : children_)
    height += std::fabs(c->getContentSize().height * c->getScaleY()) + padding;
  float y = height / 2;
  for (Node* c : children_) {
    float h = std::fabs(c->getContentSize().height * c->getScaleY());
    c->setPosition(0, y - h / 2);
    y -= h + padding;
  }
}

}  // namespace tide
