#pragma once
// A shop point: one brainrot for sale with its name, price and earning labels. A shop point
// of price 0 points the guide line at itself (or at the point it names).
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Transform;
class WorldText;
}  // namespace engine
class BrainrotData;
class PathDraw;

class BrainletForPurchase : public engine::Behaviour {
 public:
  std::shared_ptr<const BrainrotData> brainrotData;
  int brainletId = 0;
  std::string brainletName;
  int brainletPrice = 0;
  int brainletEarning = 0;
  engine::Handle<engine::WorldText> nameText;
  engine::Handle<engine::WorldText> priceText;
  engine::Handle<engine::WorldText> earningText;
  engine::Handle<PathDraw> pathDraw;
  engine::Handle<engine::Transform> pathTarget;

  void UpdateBrainrotData();
  static std::string FormatPrice(int value);

  static constexpr engine::Method<BrainletForPurchase> kUpdateBrainrotData =
      engine::Bind<&BrainletForPurchase::UpdateBrainrotData>("UpdateBrainrotData");
  engine::MethodList Methods() const override;

 protected:
  void OnEnable() override;
};
