/*
 * Forwards a screen name to the host's analytics helper, logging the request first and again if
 * callStatic reports failure.
 */
#include "bridge/google_analytics.h"

#include "core/host.h"
#include "core/log.h"

void GoogleAnalytics::sendScreen(const std::string& name) {
  tide::log("GoogleAnalyticsJni", "called");
  if (!tide::HostChannel::get().callStatic("AnalyticsHelper", "sendScreen",
                                           "(Ljava/lang/String;)V", name))
    tide::log("GoogleAnalyticsJni", "Failed to find static method of sendScreen");
}
