#include "FailureReport.h"

#if defined(VEXPDF_TOOL_USES_MODULE)
// Linked against the shared module (the Windows DLL), which exports the three
// entry points alone and keeps its reasons to itself: the tool reports
// statuses only, and its output is that of the library's records.
PDFFailure PDFLastFailure() { return {}; }

PDFRepairNotice PDFLastRepair() { return {}; }

std::string FailureJsonFields(const PDFFailure&) { return ""; }

std::string FailureText(const PDFFailure&) { return "not reported by the shared module"; }

std::string RepairJsonField(const PDFRepairNotice&) { return ""; }

std::string RepairText(const PDFRepairNotice&) { return ""; }
#else
namespace {

// `reason (object 4, offset 1234)`, the place as far as it is known.
std::string ReasonAndPlace(const char* reason, const PDFFailurePlace& where) {
  std::string out = reason != nullptr ? reason : "unnamed";
  std::string place;
  if (where.object != 0) place = "object " + std::to_string(where.object);
  if (where.offset >= 0) {
    if (!place.empty()) place += ", ";
    place += "offset " + std::to_string(where.offset);
  }
  if (!place.empty()) out += " (" + place + ")";
  return out;
}

// `"object":4,"offset":1234`, each when known, after a comma.
std::string PlaceJsonFields(const PDFFailurePlace& where) {
  std::string out;
  if (where.object != 0) out += ",\"object\":" + std::to_string(where.object);
  if (where.offset >= 0) out += ",\"offset\":" + std::to_string(where.offset);
  return out;
}

}  // namespace

std::string FailureJsonFields(const PDFFailure& failure) {
  if (failure.status == PDFStatusOK) return ",\"reason\":null";
  // Reasons are the library's own literals: lower-case words and hyphens.
  std::string out = ",\"reason\":\"";
  out += failure.reason != nullptr ? failure.reason : "unnamed";
  out += '"';
  return out + PlaceJsonFields(failure.place);
}

std::string FailureText(const PDFFailure& failure) {
  if (failure.status == PDFStatusOK) return "";
  return ReasonAndPlace(failure.reason, failure.place);
}

std::string RepairJsonField(const PDFRepairNotice& notice) {
  if (notice.cause == nullptr) return "";
  return ",\"repaired\":{\"cause\":\"" + std::string(notice.cause) + "\"" + PlaceJsonFields(notice.place) +
         ",\"objects\":" + std::to_string(notice.objects) + "}";
}

std::string RepairText(const PDFRepairNotice& notice) {
  if (notice.cause == nullptr) return "";
  return "cross-reference table rebuilt from " + std::to_string(notice.objects) +
         " objects: " + ReasonAndPlace(notice.cause, notice.place);
}
#endif
