// An owned run of bytes: stream data and decoded results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/CPDFObject.h"

class CPDFBuffer : public CPDFObject {
 public:
  uint32_t Length() const { return static_cast<uint32_t>(data_.size()); }
  size_t Size() const { return data_.size(); }
  const uint8_t* Data() const { return data_.data(); }
  uint8_t* Data() { return data_.data(); }
  std::vector<uint8_t>& Bytes() { return data_; }
  const std::vector<uint8_t>& Bytes() const { return data_; }

  void Release() {
    data_.clear();
    data_.shrink_to_fit();
  }
  // Hands the bytes to the caller and leaves the buffer empty.
  std::vector<uint8_t> Detach() {
    std::vector<uint8_t> out;
    out.swap(data_);
    return out;
  }
  void Assign(std::vector<uint8_t>&& bytes) { data_ = std::move(bytes); }

 private:
  std::vector<uint8_t> data_;
};
