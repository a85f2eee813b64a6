#pragma once
// One label drawn alone as a PNG image, for web front ends.

#include <string>

#include "service/job_request.h"

namespace tagpress::service {

// The PNG file's bytes. Throws ERequestRefused (422) when the label cannot be
// drawn at that resolution.
std::string PreviewPng(const PreviewRequest& request);

}  // namespace tagpress::service
