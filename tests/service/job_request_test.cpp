// Bodies of POST /v1/jobs and /v1/preview: each refused one with its status.

#include "service/job_request.h"

#include <gtest/gtest.h>

#include "platform/text_codec.h"
#include "tests/support/temp_dir.h"

namespace tagpress::service {
namespace {

using tagpress::testing::TempDir;

constexpr const char* kTemplate = "LabelWidth=40\r\nLabelHeight=30\r\nBarType=0\r\n";

class JobRequestTest : public ::testing::Test {
 protected:
  // Every test gets one template, shop.bcf. Here only "counter" is a known printer, spelled
  // "Counter" by the printer system, and an empty answer means an unknown printer.
  JobRequestTest() {
    dir_.Write("shop.bcf", kTemplate);
    context_.TemplatesDir = dir_.path().string();
    context_.FindPrinter = [](const std::string& name) { return name == "counter" ? std::string("Counter") : ""; };
  }
  TempDir dir_;
  RequestContext context_;
};

// 400 marks a body of the wrong shape or type. 422 marks one that is well formed but names a
// missing template file, an unknown printer or template text that fails its checks. Case 10 shows
// "template" and "template_text" are exclusive, and cases 11 to 13 show a template name may not
// reach outside the templates folder. Case 16 is refused because the body names neither an output
// nor a printer, and cases 18 to 21 require copies to be a positive whole JSON number.
TEST_F(JobRequestTest, RefusedBodiesHaveTheirStatus) {
  static const struct {
    const char* body;
    int status;
  } kCases[] = {
      /*  0 */ {"{", 400},                                       // malformed JSON
      /*  1 */ {"[1, 2]", 400},                                  // not an object
      /*  2 */ {"{\"template\": \"shop.bcf\", \"output\": \"pdf\"}", 400},  // no records
      /*  3 */ {"{\"template\": \"shop.bcf\", \"records\": {}, \"output\": \"pdf\"}", 400},
      /*  4 */ {"{\"template\": \"shop.bcf\", \"records\": [], \"output\": \"pdf\"}", 400},
      /*  5 */ {"{\"template\": \"shop.bcf\", \"records\": [{\"up\": \"x\"}], \"output\": \"pdf\"}", 400},
      /*  6 */ {"{\"template\": \"shop.bcf\", \"records\": [{\"digits\": 690}], \"output\": \"pdf\"}", 400},
      /*  7 */ {"{\"template\": \"shop.bcf\", \"records\": [\"690\"], \"output\": \"pdf\"}", 400},
      /*  8 */ {"{\"template\": 7, \"records\": [{\"digits\": \"1\"}], \"output\": \"pdf\"}", 400},
      /*  9 */ {"{\"records\": [{\"digits\": \"1\"}], \"output\": \"pdf\"}", 400},  // no template
      /* 10 */ {"{\"template\": \"shop.bcf\", \"template_text\": \"x\", \"records\": [{\"digits\": \"1\"}], "
                "\"output\": \"pdf\"}", 400},
      /* 11 */ {"{\"template\": \"../shop.bcf\", \"records\": [{\"digits\": \"1\"}], \"output\": \"pdf\"}", 400},
      /* 12 */ {"{\"template\": \"sub/shop.bcf\", \"records\": [{\"digits\": \"1\"}], \"output\": \"pdf\"}", 400},
      /* 13 */ {"{\"template\": \"..\", \"records\": [{\"digits\": \"1\"}], \"output\": \"pdf\"}", 400},
      /* 14 */ {"{\"template\": \"none.bcf\", \"records\": [{\"digits\": \"1\"}], \"output\": \"pdf\"}", 422},
      /* 15 */ {"{\"template\": \"shop.bcf\", \"records\": [{\"digits\": \"1\"}], \"printer\": \"back\"}", 422},
      /* 16 */ {"{\"template\": \"shop.bcf\", \"records\": [{\"digits\": \"1\"}]}", 400},  // no destination
      /* 17 */ {"{\"template\": \"shop.bcf\", \"records\": [{\"digits\": \"1\"}], \"output\": \"png\"}", 400},
      /* 18 */ {"{\"template\": \"shop.bcf\", \"records\": [{\"digits\": \"1\"}], \"output\": \"pdf\", "
                "\"copies\": 0}", 400},
      /* 19 */ {"{\"template\": \"shop.bcf\", \"records\": [{\"digits\": \"1\"}], \"output\": \"pdf\", "
                "\"copies\": 1.5}", 400},
      /* 20 */ {"{\"template\": \"shop.bcf\", \"records\": [{\"digits\": \"1\"}], \"output\": \"pdf\", "
                "\"copies\": \"2\"}", 400},
      /* 21 */ {"{\"template\": \"shop.bcf\", \"records\": [{\"digits\": \"1\"}], \"output\": \"pdf\", "
                "\"copies\": 1e300}", 400},                    // far beyond any integer
      /* 22 */ {"{\"template\": \"shop.bcf\", \"records\": [{\"digits\": \"1\"}], \"output\": \"pdf\", "
                "\"idempotency_key\": 5}", 400},
      /* 23 */ {"{\"template_text\": \"no template here\", \"records\": [{\"digits\": \"1\"}], "
                "\"output\": \"pdf\"}", 422},                     // names no template key
      /* 24 */ {"{\"template_text\": \"LabelWidth=-5\\r\\n\", \"records\": [{\"digits\": \"1\"}], "
                "\"output\": \"pdf\"}", 422},                     // outside its key's range
      /* 25 */ {"{\"template\": \"shop.bcf\", \"records\": [{\"digits\": \"\xff\xfe\"}], \"output\": \"pdf\"}",
                400},                                              // not UTF-8
  };
  // A case that returns instead of throwing is reported by its index. A wrong status is reported
  // with the refusal's message.
  for (std::size_t k = 0; k < std::size(kCases); ++k) {
    try {
      ReadJobRequest(QByteArray(kCases[k].body), context_);
      ADD_FAILURE() << "case " << k << " was accepted";
    } catch (const ERequestRefused& refused) {
      EXPECT_EQ(refused.Status(), kCases[k].status) << "case " << k << ": " << refused.what();
    }
  }
}

TEST_F(JobRequestTest, TooManyRecordsAreRefused) {
  std::string body = "{\"template\": \"shop.bcf\", \"output\": \"pdf\", \"records\": [";
  // k runs from 0 through kMaxRecordsPerJob, which makes one record more than allowed. Every
  // record but the first gets a leading comma.
  for (int k = 0; k <= kMaxRecordsPerJob; ++k) body += k ? ",{\"digits\":\"1\"}" : "{\"digits\":\"1\"}";
  body += "]}";
  try {
    ReadJobRequest(QByteArray::fromStdString(body), context_);
    ADD_FAILURE() << "accepted";
  } catch (const ERequestRefused& refused) {
    // Too many records is refused as 413, apart from the 400s and 422s of the shapes tested above.
    EXPECT_EQ(refused.Status(), 413);
  }
}

TEST_F(JobRequestTest, AcceptedJobKeepsItsTextsAndPrinter) {
  // The body names no output, so the printer is the destination, and the template is named without
  // its extension.
  const NewJob job = ReadJobRequest(
      QByteArray("{\"template\": \"shop\", \"printer\": \"counter\", \"copies\": 3, \"idempotency_key\": \"k1\", "
                 "\"records\": [{\"digits\": \"6901234567892\", \"up\": \"\xe5\xba\x97\", \"down\": \"x\"}, "
                 "{\"digits\": \"6901234567893\"}]}"),
      context_);
  EXPECT_EQ(job.Printer, "Counter");  // as the printer system spells it
  EXPECT_EQ(job.Copies, 3);
  // Labels counts records times copies: 2 × 3 = 6.
  EXPECT_EQ(job.Labels, 6);
  EXPECT_EQ(job.IdempotencyKey, "k1");
  EXPECT_EQ(job.TemplateText, kTemplate);  // found with ".bcf" added
  const std::vector<TLabelRecord> records = RecordsOfJob(job.RecordsJson);
  ASSERT_EQ(records.size(), 2u);
  // The UTF-8 "up" is stored in GBK. Fields absent from a record, as in the second one, come back
  // empty.
  EXPECT_EQ(records[0], (TLabelRecord{"6901234567892", Utf8ToGbk("\xe5\xba\x97"), "x"}));
  EXPECT_EQ(records[1], (TLabelRecord{"6901234567893", "", ""}));
}

// A template file changed after a job was accepted with it is checked anew.
TEST_F(JobRequestTest, ChangedTemplateIsCheckedAgain) {
  // Each call reads the template file again, so the same body passes, fails with 422 after the
  // file is made invalid, and passes again once it is restored.
  const QByteArray body("{\"template\": \"shop.bcf\", \"records\": [{\"digits\": \"1\"}], \"output\": \"pdf\"}");
  EXPECT_NO_THROW(ReadJobRequest(body, context_));
  dir_.Write("shop.bcf", "LabelWidth=-5\r\n");
  try {
    ReadJobRequest(body, context_);
    ADD_FAILURE() << "the changed template was accepted";
  } catch (const ERequestRefused& refused) {
    EXPECT_EQ(refused.Status(), 422) << refused.what();
  }
  dir_.Write("shop.bcf", kTemplate);
  EXPECT_NO_THROW(ReadJobRequest(body, context_));
}

// Without "dpi" a preview uses 300. 600 is accepted, while 5000 and a quoted number are refused
// with 400.
TEST_F(JobRequestTest, PreviewReadsItsResolution) {
  static const struct {
    const char* extra;
    int status;  // 0: accepted
    int dpi;
  } kCases[] = {
      {"", 0, 300}, {", \"dpi\": 600", 0, 600}, {", \"dpi\": 5000", 400, 0}, {", \"dpi\": \"300\"", 400, 0},
  };
  for (const auto& c : kCases) {
    const std::string body =
        std::string("{\"template\": \"shop.bcf\", \"record\": {\"digits\": \"6901234567892\"}") + c.extra + "}";
    try {
      // When a case expected to be refused is accepted, the check below fails because its status
      // is not 0.
      EXPECT_EQ(ReadPreviewRequest(QByteArray::fromStdString(body), context_).Dpi, c.dpi) << c.extra;
      EXPECT_EQ(c.status, 0) << c.extra;
    } catch (const ERequestRefused& refused) {
      EXPECT_EQ(refused.Status(), c.status) << c.extra;
    }
  }
}

}  // namespace
}  // namespace tagpress::service
