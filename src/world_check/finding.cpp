/*
 * Counts findings by severity and decides whether one means failure; errors fail whatever the
 * threshold, and an empty list counts zero of both.
 */
#include "world_check/finding.h"

namespace world_check {

FindingCounts countFindings(const std::vector<Finding>& findings) {
    FindingCounts counts;
    for (const Finding& finding : findings)
        ++(finding.severity == Severity::ERROR ? counts.errors : counts.warnings);
    return counts;
}

bool fails(const Finding& finding, Severity failOn) {
    return finding.severity == Severity::ERROR || failOn == Severity::WARNING;
}

}  // namespace world_check
