#include "FailureReport.h"

#if defined(VEXPDF_TOOL_USES_MODULE)
// Linked against the shared module (the Windows DLL), which exports the three
// entry points alone and keeps its reasons to itself: the tool reports
// statuses only, and its output is that of the library's records.
PDFFailure PDFLastFailure() { return {}; }

std::string FailureJsonFields(const PDFFailure&) { return ""; }

std::string FailureText(const PDFFailure&) { return "not reported by the shared module"; }
#else
std::string FailureJsonFields(const PDFFailure& failure) {
  if (failure.status == PDFStatusOK) return ",\"reason\":null";
  // Reasons are the library's own literals: lower-case words and hyphens.
  std::string out = ",\"reason\":\"";
  out += failure.reason != nullptr ? failure.reason : "unnamed";
  out += '"';
  if (failure.place.object != 0) out += ",\"object\":" + std::to_string(failure.place.object);
  if (failure.place.offset >= 0) out += ",\"offset\":" + std::to_string(failure.place.offset);
  return out;
}

std::string FailureText(const PDFFailure& failure) {
  if (failure.status == PDFStatusOK) return "";
  std::string out = failure.reason != nullptr ? failure.reason : "unnamed";
  std::string place;
  if (failure.place.object != 0) place = "object " + std::to_string(failure.place.object);
  if (failure.place.offset >= 0) {
    if (!place.empty()) place += ", ";
    place += "offset " + std::to_string(failure.place.offset);
  }
  if (!place.empty()) out += " (" + place + ")";
  return out;
}
#endif
