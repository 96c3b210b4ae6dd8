/*
 * Builds small PDFs whose trailers carry encryption, identifier and information entries, and
 * checks where reading them stops. File() makes the bytes; Info() and Import() write them to a
 * temporary file, call an exported function and gather its return value, the record's status and
 * the last failure. Tests that look at the document's own state open the bytes through
 * DocumentOver and call ReadTrailer. For the Scrivo import, PDFStatusInternal with "no-player" is
 * the expected end of a correct file: reading went through and only delivery was left.
 */
#include <gtest/gtest.h>

#include <string>

#include "PdfBuilder.h"
#include "support/DocumentOver.h"
#include "support/Outcome.h"

namespace {

// 32 characters, the length the standard security handler gives /O and /U. kStandard copies this
// string during initialisation, so k32 must stay above it.
const std::string k32(32, 'x');
const std::string kStandard = "/Filter /Standard /P -4 /O (" + k32 + ") /U (" + k32 + ")";
const std::string kIdHex = "0123456789abcdefABCDEF0123456789";

std::string File(const std::string& trailerExtra, const std::string& version = "1.4", int pages = 2) {
  PdfBuilder b(version);
  b.AddSimplePages(std::vector<std::string>(static_cast<size_t>(pages), "0 0 m"), "", "<< >>");
  PdfBuildOptions options;
  options.trailerExtra = "/Root 1 0 R " + trailerExtra;
  return b.Build(options);
}

struct Outcome {
  int32_t result;
  int32_t status;
  PDFFailure failure;
};

// The record starts zeroed and replaces *out as a whole, so a caller that passes the same record
// twice does not see values left from the first call.
Outcome Info(const std::string& file, PDFFileInfoParams* out = nullptr) {
  PDFFileInfoParams params{};
  const std::string path = WriteTempFile(file, "info.pdf");
  params.fileName = path.c_str();
  const int32_t result = GetPDFFileInfo(&params);
  if (out != nullptr) *out = params;
  return {result, params.status, PDFLastFailure()};
}

Outcome Import(const std::string& file, bool vektra) {
  PDFImportParams params{};
  const std::string path = WriteTempFile(file, "import.pdf");
  params.fileName = path.c_str();
  // Only stored: every case here ends before anything is delivered.
  static int target;
  params.target = &target;
  const int32_t result = vektra ? ImportPDFFileToVektra(&params) : ImportPDFFileToScrivo(&params);
  return {result, params.status, PDFLastFailure()};
}

TEST(FileInfo, ReportsVersionPagesAndEncryption) {
  PDFFileInfoParams params{};
  EXPECT_EQ(Info(File("", "1.3", 3), &params).result, 1);
  EXPECT_EQ(params.status, PDFStatusOK);
  EXPECT_EQ(params.major, 1);
  EXPECT_EQ(params.minor, 3);
  EXPECT_EQ(params.pageCount, 3u);
  EXPECT_EQ(params.encrypted, 0);

  // The pages can be counted although the file is encrypted, since PDF encryption covers strings
  // and streams and leaves numbers readable.
  EXPECT_EQ(Info(File("/Encrypt << " + kStandard + " /V 1 /R 2 >>"), &params).result, 1);
  EXPECT_EQ(params.status, PDFStatusOK);
  EXPECT_EQ(params.encrypted, 1);
  EXPECT_EQ(params.pageCount, 2u);
}

// Where the information call fails, the imports must fail with the same status and reason. /V 1
// with /R 2 passes the information call and stops the imports for want of decryption. In the last
// row version 1.0 keeps /Encrypt from being read, so the /V 2 refused under 1.4 passes and the
// import runs on to "no-player".
TEST(Encryption, EveryExportRefusesWhatItCannotRead) {
  struct Case {
    std::string trailer;
    std::string version;
    PDFStatus infoStatus;
    int32_t encrypted;
    PDFStatus importStatus;
    const char* importReason;
  } cases[] = {
      {"/Encrypt << " + kStandard + " /V 2 /R 2 >>", "1.4", PDFStatusUnsupportedEncryption, 0,
       PDFStatusUnsupportedEncryption, "encrypt-version"},
      {"/Encrypt << " + kStandard + " /V 1 /R 3 >>", "1.4", PDFStatusUnsupportedEncryption, 0,
       PDFStatusUnsupportedEncryption, "encrypt-revision"},
      {"/Encrypt << " + kStandard + " /V 1 /R 2 >>", "1.4", PDFStatusOK, 1, PDFStatusNoDecryption,
       "decryption-unavailable"},
      {"/Encrypt << " + kStandard + " /V 1 /R 2 >> /ID [<" + kIdHex + "> <" + kIdHex + ">]", "1.4", PDFStatusOK, 1,
       PDFStatusNoDecryption, "decryption-unavailable"},
      {"/Encrypt << " + kStandard + " /V 2 /R 2 >>", "1.0", PDFStatusOK, 0, PDFStatusInternal, "no-player"},
  };
  for (const Case& c : cases) {
    const std::string file = File(c.trailer, c.version);
    PDFFileInfoParams params{};
    const Outcome info = Info(file, &params);
    // What the information call cannot read stops it at the same check as the imports.
    EXPECT_EQ(info.status, c.infoStatus) << c.trailer;
    EXPECT_TRUE(EndedWith(info.failure, c.infoStatus, c.infoStatus == PDFStatusOK ? nullptr : c.importReason))
        << c.trailer;
    EXPECT_EQ(info.result, c.infoStatus == PDFStatusOK ? 1 : 0) << c.trailer;
    EXPECT_EQ(params.encrypted, c.encrypted) << c.trailer;
    // The Vektra import is only run where it stops before anything would be delivered.
    const bool stopsEarly = c.importStatus != PDFStatusInternal;
    for (bool vektra : {false, true}) {
      if (vektra && !stopsEarly) continue;
      const Outcome import = Import(file, vektra);
      EXPECT_EQ(import.status, c.importStatus) << c.trailer << (vektra ? " (Vektra)" : " (Scrivo)");
      EXPECT_TRUE(EndedWith(import.failure, c.importStatus, c.importReason)) << c.trailer;
      EXPECT_EQ(import.result, 0);
    }
  }
}

TEST(Encryption, EncryptionByReferenceBecomesTheActiveDictionary) {
  PdfBuilder b;
  b.AddSimplePages({"0 0 m"}, "", "<< >>");
  const int encrypt = b.Add("<< " + kStandard + " /V 1 /R 2 >>");
  PdfBuildOptions options;
  options.trailerExtra = "/Root 1 0 R /Encrypt " + std::to_string(encrypt) + " 0 R";
  DocumentOver d(b.Build(options));
  ASSERT_TRUE(d.document->ReadTrailer()) << d.Status();
  ASSERT_NE(d.document->Encrypt(), nullptr);
  // The active dictionary is held outside the document: reading the trailer sets it and destroying
  // the document clears it.
  EXPECT_EQ(CPDFEncrypt::Active(), d.document->Encrypt());
  d.document.reset();
  EXPECT_EQ(CPDFEncrypt::Active(), nullptr);
}

TEST(FileIdentifiers, Forms) {
  const std::string a = "<" + kIdHex + ">";
  const std::string b = "<" + std::string(32, 'F') + ">";
  struct Case {
    // An identifier is 32 digits for 16 bytes. 30 digits are one byte short; 31 digits and a G
    // have the right length but one character that is not hexadecimal.
    std::string id;
    const char* reason;  // null: read
  } cases[] = {
      {"/ID [" + a + b + "]", nullptr},
      {"/ID [ " + a + " " + b + " ]", nullptr},
      {"/ID[" + a + b + "]", nullptr},
      {"/ID [<" + std::string(30, '0') + "> " + b + "]", "id-bad-string"},
      {"/ID [<" + std::string(31, '0') + "G> " + b + "]", "id-bad-string"},
      {"/ID " + a + " " + b, "id-not-array"},
      {"/ID [" + a + "]", "id-second-missing"},
  };
  for (const Case& c : cases) {
    DocumentOver d(File(c.id));
    EXPECT_EQ(d.document->ReadTrailer(), c.reason == nullptr) << c.id;
    EXPECT_TRUE(EndedWith(*d.document, c.reason == nullptr ? PDFStatusOK : PDFStatusSyntax, c.reason)) << c.id;
    if (c.reason != nullptr) continue;
    ASSERT_NE(d.document->FirstFileIdentifier(), nullptr);
    // Digits are read in pairs: the first pair 01 is byte 0 and the eighth, "ef", is byte 7.
    EXPECT_EQ((*d.document->FirstFileIdentifier())[0], 0x01);
    EXPECT_EQ((*d.document->FirstFileIdentifier())[7], 0xEF);
    EXPECT_EQ((*d.document->SecondFileIdentifier())[15], 0xFF);
  }
  // A single identifier of one byte, which breaks both the length rule and the need for a second
  // one tested above.
  DocumentOver old(File("/ID [<00>]", "1.0"));
  EXPECT_TRUE(old.document->ReadTrailer()) << "identifiers are not read before 1.1";
}

TEST(Import, CheckOfACorrectFileEndsAtDelivery) {
  // Object 1 is the catalog; being a dictionary is enough for /Info here.
  EXPECT_TRUE(EndedWith(Import(File("/Info 1 0 R"), false).failure, PDFStatusInternal, "no-player"));
  PdfBuilder b;
  b.AddSimplePages({"0 0 m"}, "", "<< >>");
  const int info = b.Add("[ /NotADictionary ]");
  PdfBuildOptions options;
  options.trailerExtra = "/Root 1 0 R /Info " + std::to_string(info) + " 0 R";
  EXPECT_TRUE(EndedWith(Import(b.Build(options), false).failure, PDFStatusSyntax, "array-where-dictionary-expected"))
      << "an information array is refused";
  // The same builder is built again: only the trailer changes, and no object has the number 99.
  options.trailerExtra = "/Root 1 0 R /Info 99 0 R";
  EXPECT_TRUE(EndedWith(Import(b.Build(options), false).failure, PDFStatusSyntax, "object-not-in-xref"))
      << "a missing information object";
}

}  // namespace
