#include "toolkit/skeleton_data_cache.h"

#include "app/globals.h"
#include "core/log.h"
#include "skeleton/skeleton_data.h"
#include "store/key_value_store.h"
#include "toolkit/skeleton_texture.h"

namespace {

bool usableSlot(int slot) { return slot >= 1 && slot < kSkeletonDataSlots; }

}  // namespace

void SkeletonDataCache::ResetMarkers() {
  tide::KeyValueStore& store = tide::KeyValueStore::get();
  // A process registers at most one atlas a slot, so the list ends within
  // 1000 + kSkeletonDataSlots. A count past that is no list this game wrote
  // (a damaged or edited store): it is taken as absent rather than walked.
  // The flags it leaves set are harmless: one without data is registered anew.
  int listEnd = store.getInt("OssixResetData");
  if (store.has("OssixResetData") && (listEnd < 1000 || listEnd > 1000 + kSkeletonDataSlots)) {
    tide::log("skeleton", "the stored OssixResetData %d is outside 1000..%d; taken as absent",
              listEnd, 1000 + kSkeletonDataSlots);
    listEnd = 0;
  }
  for (int i = 1000; i <= listEnd; ++i) {
    std::string atlas = store.getString(tide::format("%d", i));
    store.setBool(tide::format("OssixDataFlag_%s", atlas.c_str()), false);
    store.flush();
  }
  store.setInt("OssixIndex", 1);
  store.flush();
  store.setBool("IsAppOpenFirsTime_Ossix", false);
  store.flush();
  store.setInt("OssixResetData", 1000);
  store.flush();
  for (tide::SkeletonData*& slot : mydata) {
    if (slot) slot->release();
    slot = nullptr;
  }
}

AnimatedSkeleton* SkeletonDataCache::createNode(const std::string& skeletonFile,
                                                const std::string& atlasFile, float scale) {
  tide::KeyValueStore& store = tide::KeyValueStore::get();
  const std::string flagKey = tide::format("OssixDataFlag_%s", atlasFile.c_str());
  const std::string slotKey = tide::format("OssixDataIndexNumber_%s", atlasFile.c_str());

  if (store.getBool(flagKey)) {
    int slot = store.getInt(slotKey);
    if (usableSlot(slot) && mydata[slot]) {
      tide::log("skeleton", "%s Created From Cache Animations ", atlasFile.c_str());
      return AnimatedSkeleton::createWithData(mydata[slot]);
    }
    // A flag without data in this process (a run that stopped half-way through
    // registering): parse and register again.
  }

  tide::Atlas* atlas = tide::Atlas::create(atlasFile);
  tide::SkeletonData* data = atlas ? tide::SkeletonData::create(skeletonFile, atlas, scale) : nullptr;
  if (!data) {
    AnimatedSkeleton* empty = AnimatedSkeleton::createWithData(nullptr);
    empty->setSkeletonFile(skeletonFile);
    return empty;
  }

  int slot = store.getInt("OssixIndex");
  if (!usableSlot(slot)) {
    tide::log("skeleton", "no free cache slot (%d) for %s: its node keeps its own data", slot,
              atlasFile.c_str());
    return AnimatedSkeleton::createWithData(data);
  }
  store.setBool(flagKey, true);
  store.flush();
  data->retain();
  if (mydata[slot]) mydata[slot]->release();
  mydata[slot] = data;
  store.setInt(slotKey, slot);
  store.flush();
  store.setInt("OssixIndex", slot + 1);
  store.flush();
  int listed = store.getInt("OssixResetData");
  store.setString(tide::format("%d", listed), atlasFile);
  store.flush();
  store.setInt("OssixResetData", listed + 1);
  store.flush();
  return AnimatedSkeleton::createWithData(data);
}
