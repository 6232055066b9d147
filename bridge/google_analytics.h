#pragma once
// Screen views for the host's analytics class: one per screen or level layer
// created, named "brightvilla_" and the layer's class. Nothing leaves the
// desktop build.
#include <string>

class GoogleAnalytics {
 public:
  GoogleAnalytics() = delete;
  // AnalyticsHelper.sendScreen with the name as it is given.
  static void sendScreen(const std::string& name);
};
