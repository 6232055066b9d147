#pragma once
// Parsed skeleton data kept for the process: the first node built with an atlas
// parses the skeleton and atlas files and registers the data in `mydata`; every
// later node of that atlas file name shares it. The bookkeeping lives in stored
// keys, so the launch clears the markers the previous process left.
#include <string>

class AnimatedSkeleton;

class SkeletonDataCache {
 public:
  SkeletonDataCache() = delete;

  // Launch: clears the flag of every atlas the previous process registered
  // (and of the empty name after the list), then restarts the slot and list
  // counters. The slots of `mydata` start empty, as in a new process.
  static void ResetMarkers();

  // A node on registered data, or on data parsed and registered now. A flag
  // whose slot is out of range or empty in this process counts as not
  // registered; with no usable free slot the node gets its own data. Files that
  // do not read give an empty node and register nothing.
  static AnimatedSkeleton* createNode(const std::string& skeletonFile,
                                      const std::string& atlasFile, float scale);
};
