// Mesh shadings: free-form (type 4) and lattice-form (type 5) triangle
// meshes, Coons (type 6) and tensor-product (type 7) patch meshes. Their
// stream data are decoded and validated, then released: no vertex is
// unpacked, and the host receives an empty paint.
#pragma once

#include <cstdint>
#include <vector>

#include "resources/CPDFShadingSubtype.h"

class CPDFStreamDictionary;

class CPDFMeshShading : public CPDFShadingSubtype {
 public:
  bool Parse(CPDFParser& parser) override;
  bool DescribePaint(PDFPaint* paint) override;
  // Accepts decoded mesh data when it and every bit width are non-zero.
  virtual bool CheckMeshData(uint64_t length, const uint8_t* data);

  int32_t BitsPerCoordinate() const { return bitsPerCoordinate_; }
  int32_t BitsPerComponent() const { return bitsPerComponent_; }
  int32_t BitsPerFlag() const { return bitsPerFlag_; }
  const std::vector<double>& Decode() const { return decode_; }
  // Decoded bytes of the mesh data, kept only as a count.
  uint64_t DataLength() const { return dataLength_; }

 protected:
  // Keys of the mesh scanners after the shared ones; the lattice form reads
  // /VerticesPerRow where the others read /BitsPerFlag.
  enum MeshKey {
    kBitsPerCoordinate = 5,
    kBitsPerComponent,
    kBitsPerFlagOrRow,
    kDecode,
    kLength,
    kFilter,
    kDecodeParms
  };
  virtual bool ReadFlagOrRow(CPDFParser& parser);
  virtual bool ChecksData() const { return true; }

  int32_t bitsPerFlag_ = 0;

 private:
  bool ReadOwnKey(CPDFParser& parser, int key) override;
  // The required keys and the /Decode count, checked at ">>".
  bool CheckDictionary(const CPDFDictionaryScanner& scan);

  int32_t bitsPerCoordinate_ = 0;
  int32_t bitsPerComponent_ = 0;
  std::vector<double> decode_;
  uint64_t dataLength_ = 0;
  CPDFStreamDictionary* stream_ = nullptr;  // during Parse only
};

class CPDFFreeFormShading final : public CPDFMeshShading {};
class CPDFCoonsPatchShading final : public CPDFMeshShading {};
class CPDFTensorPatchShading final : public CPDFMeshShading {};

class CPDFLatticeFormShading final : public CPDFMeshShading {
 public:
  int32_t VerticesPerRow() const { return verticesPerRow_; }

 private:
  bool ReadsFunction() const override { return false; }
  bool ReadFlagOrRow(CPDFParser& parser) override;
  bool ChecksData() const override { return false; }

  int32_t verticesPerRow_ = 0;
};
