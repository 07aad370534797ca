/*
 * Draws simulated ads as UI objects and runs the timers behind their loads. Of() finds or builds
 * one host per World, with a canvas that outlives scene changes; banners sit under a child of it
 * and the single full-screen overlay above them. Timers advance from Update, or from the
 * application listener while the application is paused, and tickedTo_ keeps the two from counting
 * the same time twice. Showing an overlay pauses the application, and closing it first runs the
 * ad's callback and then queues the resume. GameObjects are held through handles, since they can
 * be destroyed from elsewhere.
 */
#include "engine/services/detail/SimulatedAdHost.h"

#include "engine/audio/detail/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/detail/AppListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
// Both anchors are the same point, so the element keeps its fixed size and the position is an
// offset from that point of the parent.
GameObject* Element(World& w, Transform* parent, const std::string& name, Vector2 anchor, Vector2 position,
                    Vector2 size) {
  GameObject* go = w.CreateGameObject(name, parent);
  go->SetLayer(5);
  auto* rect = go->AddComponent<UIRect>();
  rect->anchorMin = anchor;
  rect->anchorMax = anchor;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return go;
}

Text* Label(World& w, Transform* parent, const std::string& name, const std::string& text, int size) {
  GameObject* go = w.CreateGameObject(name, parent);
  go->SetLayer(5);
  auto* rect = go->AddComponent<UIRect>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  // With the anchors at opposite corners, a zero sizeDelta makes the label fill its parent
  // exactly.
  rect->sizeDelta = {0, 0};
  auto* t = go->AddComponent<Text>();
  t->SetText(text);
  t->fontSize = size;
  return t;
}
}  // namespace

SimulatedAdHost& SimulatedAdHost::Of(World& world) {
  for (SimulatedAdHost* host : world.FindObjectsOfType<SimulatedAdHost>(true)) return *host;
  GameObject* go = world.CreateGameObject("SimulatedAds");
  go->SetLayer(5);
  go->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  world.DontDestroyOnLoad(go);
  AddAppEvents();
  auto* host = go->AddComponent<SimulatedAdHost>();
  // Starts the clock at the present, so a host created just before a pause does not count the
  // whole time since launch on its first paused frame.
  host->tickedTo_ = world.time().unscaledTime;
  // Banners live under a child made first, so a full-screen ad, made later under the host,
  // is drawn over every banner, as on a device.
  GameObject* views = world.CreateGameObject("SimulatedAdViews", &go->transform());
  views->SetLayer(5);
  auto* rect = views->AddComponent<UIRect>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  host->views_ = views;
  return *host;
}

// A negative or NaN delay becomes 0. Even then the function is not called from here but on the
// next Tick.
void SimulatedAdHost::After(double seconds, std::function<void()> fn) {
  if (!fn) return;
  timers_.push_back({seconds > 0 ? seconds : 0, std::move(fn)});
}

// While the application is paused nothing is stepped: the timers then run from the platform
// phase, on the unscaled time the paused frames passed, so an ad's reports still come.
struct SimulatedAdHostAppEvents final : AppListener {
  // Looks only and creates nothing, unlike Of(), so an application event does not bring a host
  // into being.
  static SimulatedAdHost* HostOf(World& world) {
    for (SimulatedAdHost* host : world.FindObjectsOfType<SimulatedAdHost>(true)) return host;
    return nullptr;
  }
  void OnFrameStart(World& world) override {
    if (!world.applicationPaused()) return;
    SimulatedAdHost* host = HostOf(world);
    if (!host || host->tickedTo_ < 0) return;
    const double now = world.time().unscaledTime;
    // With tickedTo_ at 10.0 and the unscaled time at 10.5, the timers advance by 0.5. Storing the
    // new time lets Update or the next paused frame carry on from there.
    const double dt = now - host->tickedTo_;
    host->tickedTo_ = now;
    if (dt > 0) host->Tick(dt);
  }
  // A focus gain that reaches the game while the ad is still up (the desktop window's) does
  // not bring the sound back under the ad.
  void OnFocusChanged(World& world, bool focused) override {
    SimulatedAdHost* host = HostOf(world);
    if (!focused || !host || !host->pausing_ || !host->soundHeld_) return;
    world.GetOrAddSystem<AudioSystem>().SetListenerPause(true);
  }
  void OnPauseChanged(World& world, bool paused) override {
    SimulatedAdHost* host = HostOf(world);
    if (!host) return;
    AudioSystem& audio = world.GetOrAddSystem<AudioSystem>();
    // soundHeld_ is set only if the ad did the silencing. If the game had already paused the
    // listener, it stays paused after the ad closes.
    if (paused && host->pausing_ && !audio.listenerPaused()) {
      audio.SetListenerPause(true);
      host->soundHeld_ = true;
    } else if (!paused && host->soundHeld_) {
      audio.SetListenerPause(false);
      host->soundHeld_ = false;
    }
  }
};

void SimulatedAdHost::AddAppEvents() {
  // Added with the first host, not by a static initialiser: a process without simulated ads
  // hears nothing of them.
  static SimulatedAdHostAppEvents events;
  AddAppListener(events);
}

void SimulatedAdHost::Update() {
  const double dt = world().time().unscaledDeltaTime;
  // Recorded before the timers run, so a pause that follows continues from this frame and does not
  // repeat its time.
  tickedTo_ = world().time().unscaledTime;
  Tick(dt);
}

// Collects the due functions first and calls them afterwards, because a function may call After()
// and so grow timers_ during the loop. With 0.5 and 0.2 left and a dt of 0.3, the second runs and
// the first keeps 0.2. Functions due in the same tick run in the order they were added, not by due
// time.
void SimulatedAdHost::Tick(double dt) {
  std::vector<std::function<void()>> due;
  for (size_t i = 0; i < timers_.size();) {
    timers_[i].remaining -= dt;
    if (timers_[i].remaining <= 0) {
      due.push_back(std::move(timers_[i].fn));
      timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      // Advances only when nothing was erased; after an erase the next timer already sits at index
      // i.
      ++i;
    }
  }
  for (auto& fn : due) fn();  // may add timers for later frames
}

bool SimulatedAdHost::OverlayShown() const { return overlay_.IsAlive() && overlay_->activeInHierarchy(); }

// pausing_ makes this a single notification even when one ad follows another. Focus is lost before
// the pause, and the resume undoes them in the reverse order.
void SimulatedAdHost::PauseApplication() {
  if (pausing_) return;
  pausing_ = true;
  world().PostFocusChange(false);
  world().PostPauseChange(true);
}

// Posted rather than done at once, so reports the close handler has already queued come before the
// resume. The handle covers a host destroyed in the meantime.
void SimulatedAdHost::ResumeApplicationAfterReports() {
  Handle<SimulatedAdHost> self(this);
  world().mainThreadQueue().Post([self] {
    SimulatedAdHost* host = self.Get();
    // A close handler may have put the next full-screen ad up: the application stays paused.
    if (!host || !host->pausing_ || host->OverlayShown()) return;
    host->pausing_ = false;
    host->world().PostPauseChange(false);
    host->world().PostFocusChange(true);
  });
}

void SimulatedAdHost::CloseOverlay() {
  if (GameObject* o = overlay_.Get()) {
    // Deactivating hides the panel at once, whenever the destruction itself takes effect.
    o->SetActive(false);
    world().Destroy(o);
  }
  overlay_.Reset();
}

// Returns false and drops the callbacks while another overlay is visible, so the caller must
// report that failure itself. Otherwise it builds the panel, pauses the application and returns
// true.
bool SimulatedAdHost::ShowOverlay(const std::string& title, std::function<void()> onReward,
                                  std::function<void()> onClose) {
  if (OverlayShown()) return false;
  // Clears away an overlay that still exists but is not active, so a second panel is not left
  // behind.
  CloseOverlay();
  World& w = world();
  GameObject* panel = w.CreateGameObject("SimulatedAdOverlay", &transform());
  panel->SetLayer(5);
  auto* rect = panel->AddComponent<UIRect>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  panel->AddComponent<Image>()->color = Color(0.05f, 0.05f, 0.12f, 0.96f);  // takes every click under it
  overlay_ = panel;
  GameObject* titleBox =
      Element(w, &panel->transform(), "SimulatedAdTitle", {0.5f, 0.5f}, {0, 220}, {1400, 200});
  Label(w, &titleBox->transform(), "SimulatedAdTitleText", title, 64);

  auto addButton = [&](const std::string& name, const std::string& text, Vector2 pos,
                       std::function<void()> fn) {
    GameObject* go = Element(w, &panel->transform(), name, {0.5f, 0.5f}, pos, {460, 130});
    auto* image = go->AddComponent<Image>();
    image->color = Color(0.95f, 0.75f, 0.2f, 1.f);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = image;
    Text* t = Label(w, &go->transform(), name + "Label", text, 44);
    t->color = Color::Black();
    Handle<SimulatedAdHost> self(this);
    // The overlay goes first, so the callback may show the next ad without being refused. The
    // handle is read again afterwards because the callback may have destroyed the host.
    button->AddListener([self, fn = std::move(fn)] {
      SimulatedAdHost* host = self.Get();
      if (host) host->CloseOverlay();
      if (fn) fn();  // the ad's reports, through the main-thread queue
      if ((host = self.Get())) host->ResumeApplicationAfterReports();
    });
  };
  // Each button runs only its own callback: "Get reward" does not call onClose, so a caller that
  // wants a close report after a reward makes it from onReward.
  if (onReward) {
    addButton("GetRewardButton", "Get reward", {-280, -120}, std::move(onReward));
    addButton("CloseButton", "Close", {280, -120}, std::move(onClose));
  } else {
    addButton("CloseButton", "Close", {0, -120}, std::move(onClose));
  }
  PauseApplication();
  return true;
}

// For a key whose object still exists, only placement, size and visibility are updated; the label
// and click callback of the first call remain.
void SimulatedAdHost::ShowRect(const std::string& key, const std::string& label, Vector2 anchor, Vector2 size,
                               std::function<void()> onClick) {
  World& w = world();
  GameObject* go = nullptr;
  auto it = rects_.find(key);
  // The handle may be empty if the object was destroyed elsewhere; the rectangle is then rebuilt
  // and the map entry replaced.
  if (it != rects_.end()) go = it->second.Get();
  if (!go) {
    GameObject* views = views_.Get();
    go = w.CreateGameObject("SimulatedAdRect_" + key, views ? &views->transform() : &transform());
    go->SetLayer(5);
    go->AddComponent<UIRect>();
    auto* image = go->AddComponent<Image>();
    image->color = Color(0.2f, 0.45f, 0.85f, 0.95f);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = image;
    if (onClick) button->AddListener(std::move(onClick));
    Label(w, &go->transform(), "SimulatedAdRectText", label, 32);
    rects_[key] = go;
  }
  auto* rect = go->GetComponent<UIRect>();
  rect->anchorMin = anchor;
  rect->anchorMax = anchor;
  // Using the anchor as pivot keeps the rectangle inside the screen edge: at {0.5, 1} a 728 by 90
  // banner has its top edge on the top of the screen and hangs down from it.
  rect->pivot = anchor;
  rect->anchoredPosition = {0, 0};
  rect->sizeDelta = size;
  go->SetActive(true);
}

// The object stays in the map, so a later ShowRect brings it back with its click callback.
void SimulatedAdHost::HideRect(const std::string& key) {
  auto it = rects_.find(key);
  if (it == rects_.end()) return;
  if (GameObject* go = it->second.Get()) go->SetActive(false);
}

bool SimulatedAdHost::RectShown(const std::string& key) const {
  auto it = rects_.find(key);
  return it != rects_.end() && it->second.IsAlive() && it->second->activeInHierarchy();
}

// Forgetting the key as well means a later ShowRect builds a new rectangle with the label and
// callback given then.
void SimulatedAdHost::RemoveRect(const std::string& key) {
  auto it = rects_.find(key);
  if (it == rects_.end()) return;
  if (GameObject* go = it->second.Get()) world().Destroy(go);
  rects_.erase(it);
}

}  // namespace engine
