/*
 * Loads encryption dictionaries from text held in memory and checks which load, which check
 * refuses the others, and what a loaded object answers when asked to authenticate or decrypt.
 * EncryptOver ties the text, the parser and the CPDFEncrypt together, so a case is one
 * construction followed by Load. A failure stays on the object as a status and a reason, which
 * EndedWith compares, so tests that make several failing calls on one object set the status back
 * in between. The cipher primitives and the per-thread active pointer are tested without a
 * dictionary.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "document/CPDFParser.h"
#include "filters/CPDFCryptPrimitives.h"
#include "filters/CPDFEncrypt.h"
#include "filters/CPDFStandardDecryptor.h"
#include "support/Outcome.h"

namespace {

// 32 bytes is the length at which /O and /U load; the table below also has a shorter string and
// one split by a newline, and both are refused.
const std::string k32(32, 'a');

// The parser is opened on a pointer into bytes, so bytes is declared before it: members are built
// in this order and destroyed in reverse, which keeps the text alive as long as the parser.
struct EncryptOver {
  explicit EncryptOver(std::string text) : bytes(std::move(text) + "\n\n\n") {
    parser.Open(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  bool Load() { return encrypt.Load(parser, LoadKind::Dictionary, false); }
  std::string bytes;
  CPDFParser parser;
  CPDFEncrypt encrypt;
};

TEST(EncryptDictionary, ParseOutcomes) {
  const std::string o = " /O (" + k32 + ") /U (" + k32 + ") ";
  // Some rows depend on order: /Length ahead of /Filter is refused, while the same key further on
  // is accepted, and a second /V 7 does not undo the first /V 1. The 64 hex zeros are 32 bytes
  // too, but the opening check refuses the hex form.
  struct Case {
    std::string text;
    PDFStatus status;
    const char* reason = nullptr;  // the check that fires
  } cases[] = {
      {"<< /Filter /Standard /V 1 /R 2 /P -44" + o + ">>", PDFStatusOK},
      {"<< /Filter /Standard /V 1 /R 2 /P -44 /Length 40" + o + "/V 7 >>", PDFStatusOK},
      {"<< /Length 40 /Filter /Standard /V 1 /R 2 /P -44" + o + ">>", PDFStatusSyntax, "encrypt-filter-key"},
      {"<< /Filter /Other /V 1 /R 2 /P -44" + o + ">>", PDFStatusSyntax, "encrypt-filter-not-standard"},
      {"<< /Filter /Standard /V 2 /R 2 /P -44" + o + ">>", PDFStatusUnsupportedEncryption, "encrypt-version"},
      {"<< /Filter /Standard /V 1 /R 3 /P -44" + o + ">>", PDFStatusUnsupportedEncryption, "encrypt-revision"},
      {"<< /Filter /Standard /V 1 /R -1 /P -44" + o + ">>", PDFStatusUnsupportedEncryption, "encrypt-revision"},
      {"<< /Filter /Standard /V 1 /R 2" + o + ">>", PDFStatusSyntax, "encrypt-key-missing"},
      {"<< /Filter /Standard /V 1 /R 2 /P -4 /O (" + k32 + ") >>", PDFStatusSyntax, "encrypt-key-missing"},
      {"<< /Filter /Standard /V 1 /R 2 /P -4 /O <" + std::string(64, '0') + "> /U (" + k32 + ") >>", PDFStatusSyntax,
       "fixed-string-opening"},
      {"<< /Filter /Standard /V 1 /R 2 /P -4 /O (short) /U (" + k32 + ") >>", PDFStatusSyntax, "fixed-string-closing"},
      {"[ /Filter /Standard ]", PDFStatusSyntax, "array-where-dictionary-expected"},
      // The owner string on the line after its key; its bytes over two lines.
      {"<< /Filter /Standard /V 1 /R 2 /P -4 /O\n(" + k32 + ") /U (" + k32 + ") >>", PDFStatusOK},
      {"<< /Filter /Standard /V 1 /R 2 /P -4 /O (" + k32.substr(0, 16) + "\n" + k32.substr(16) + ") /U (" + k32 +
           ") >>",
       PDFStatusSyntax, "fixed-string-short"},
  };
  for (const Case& c : cases) {
    EncryptOver e(c.text);
    EXPECT_EQ(e.Load(), c.status == PDFStatusOK) << c.text;
    EXPECT_TRUE(EndedWith(e.encrypt, c.status, c.reason)) << c.text;
  }
}

TEST(EncryptDictionary, EscapedByteCountsOnce) {
  // In the file this is a backslash, a parenthesis and 31 letters, 33 characters that must load as
  // 32 bytes: index 0 is the parenthesis and index 31 the last b.
  const std::string owner = "\\)" + std::string(31, 'b');
  EncryptOver e("<< /Filter /Standard /V 1 /R 2 /P -4 /O (" + owner + ") /U (" + k32 + ") >>");
  ASSERT_TRUE(e.Load());
  // The cast is unchecked and relies on the dictionary having loaded with /Filter /Standard, hence
  // the ASSERT before it.
  auto* handler = static_cast<CPDFStandardDecryptor*>(e.encrypt.Decryptor());
  EXPECT_EQ(handler->Owner()[0], ')');
  EXPECT_EQ(handler->Owner()[31], 'b');
  EXPECT_EQ(handler->Permissions(), -4);
}

TEST(EncryptDictionary, NothingCanBeDecrypted) {
  EncryptOver e("<< /Filter /Standard /V 1 /R 2 /P -4 /O (" + k32 + ") /U (" + k32 + ") >>");
  ASSERT_TRUE(e.Load());
  const uint8_t id[16] = {};
  EXPECT_FALSE(e.encrypt.Authenticate(1, 2, id));
  EXPECT_TRUE(EndedWith(e.encrypt, PDFStatusNoDecryption, "decryption-unavailable"));

  CPDFBuffer data;
  data.Assign({1, 2, 3});
  CPDFEncrypt noHandler;
  // e.bytes already ends in the three added newlines, so this copy ends in six.
  EncryptOver again(e.bytes);
  ASSERT_TRUE(again.Load());
  EXPECT_FALSE(again.encrypt.DecryptStream(data, CPDFReference(7, 0)));
  EXPECT_TRUE(EndedWith(again.encrypt, PDFStatusNoDecryption, "decryption-no-key"));
  // Clears the failure of the previous call, so that the next check sees what the next call
  // reports.
  again.encrypt.SetStatus(PDFStatusOK);
  EXPECT_FALSE(again.encrypt.DecryptStream(data, CPDFReference()));
  EXPECT_TRUE(EndedWith(again.encrypt, PDFStatusSyntax, "decrypt-no-object"));
  again.encrypt.SetStatus(PDFStatusOK);
  EXPECT_FALSE(again.encrypt.DecryptData(data.Data(), data.Size(), CPDFReference(7, 0)));
  EXPECT_TRUE(EndedWith(again.encrypt, PDFStatusInternal, "decrypt-arguments")) << "no key has been derived";
  EXPECT_FALSE(noHandler.DecryptStream(data, CPDFReference(7, 0)));
  EXPECT_TRUE(EndedWith(noHandler, PDFStatusInternal, "encrypt-no-decryptor")) << "no handler";
}

TEST(EncryptDictionary, PrimitivesRefuse) {
  CPDFCryptPrimitives primitives;
  uint8_t in[10] = {}, out[16];
  EXPECT_FALSE(primitives.Digest(in, sizeof in, out));
  EXPECT_TRUE(EndedWith(primitives, PDFStatusNoDecryption, "decryption-unavailable"));
  // With complete arguments the answer is that decryption is unavailable; a zero length here, or
  // the null pointer passed to Cipher below, is reported as an argument error instead, so
  // arguments are checked first.
  EXPECT_FALSE(primitives.Digest(in, 0, out));
  EXPECT_TRUE(EndedWith(primitives, PDFStatusInternal, "crypt-arguments"));
  EXPECT_FALSE(primitives.Cipher(in, sizeof in, out, 10, in));
  EXPECT_TRUE(EndedWith(primitives, PDFStatusNoDecryption, "decryption-unavailable"));
  EXPECT_FALSE(primitives.Cipher(in, sizeof in, nullptr, 10, in));
  EXPECT_TRUE(EndedWith(primitives, PDFStatusInternal, "crypt-arguments"));
}

TEST(EncryptDictionary, ActivePointerIsPerThreadAndNeverDangles) {
  // The pointer outlives a single test on this thread, so the test starts by emptying it.
  CPDFEncrypt::ClearActive();
  {
    CPDFEncrypt encrypt;
    CPDFEncrypt::SetActive(&encrypt);
    EXPECT_EQ(CPDFEncrypt::Active(), &encrypt);
    // Starts non-null, so the null seen after the join must have been stored by the other thread.
    CPDFEncrypt* seenElsewhere = &encrypt;
    std::thread([&] { seenElsewhere = CPDFEncrypt::Active(); }).join();
    EXPECT_EQ(seenElsewhere, nullptr);
  }
  // Nothing called ClearActive since SetActive, so the null comes from the destruction of encrypt
  // at the end of the block.
  EXPECT_EQ(CPDFEncrypt::Active(), nullptr);
}

}  // namespace
