#pragma once
// Whether a job is scan checked before it is printed or written.

namespace tagpress {

enum class VerifyMode {
  Off,     // no check
  Refuse,  // a failure stops the job before anything is output
  Report,  // the failures are reported and the job goes on
};

}  // namespace tagpress
