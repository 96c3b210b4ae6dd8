// A run of bytes: stream data and decoded results. The bytes are owned, or
// they are a view of a stream stored without filters where it lies in the
// file, which the document keeps mapped for longer than any buffer lives; a
// view becomes owned bytes the first time a caller may change them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/CPDFObject.h"

class CPDFBuffer : public CPDFObject {
 public:
  uint32_t Length() const { return static_cast<uint32_t>(Size()); }
  size_t Size() const { return view_ != nullptr ? viewSize_ : data_.size(); }
  const uint8_t* Data() const { return view_ != nullptr ? view_ : data_.data(); }
  uint8_t* Data() {
    Own();
    return data_.data();
  }
  std::vector<uint8_t>& Bytes() {
    Own();
    return data_;
  }

  void Release() {
    view_ = nullptr;
    viewSize_ = 0;
    data_.clear();
    data_.shrink_to_fit();
  }
  // Hands the bytes to the caller and leaves the buffer empty.
  std::vector<uint8_t> Detach() {
    Own();
    std::vector<uint8_t> out;
    out.swap(data_);
    return out;
  }
  void Assign(std::vector<uint8_t>&& bytes) {
    view_ = nullptr;
    viewSize_ = 0;
    data_ = std::move(bytes);
  }
  // Shows `size` bytes that stay in place for as long as this buffer is used.
  void View(const uint8_t* bytes, size_t size) {
    data_.clear();
    data_.shrink_to_fit();
    view_ = size > 0 ? bytes : nullptr;
    viewSize_ = size > 0 ? size : 0;
  }
  // Takes over the other buffer's bytes, owned or viewed, and leaves it empty.
  void TakeFrom(CPDFBuffer& other) {
    data_ = std::move(other.data_);
    other.data_.clear();
    view_ = other.view_;
    viewSize_ = other.viewSize_;
    other.view_ = nullptr;
    other.viewSize_ = 0;
  }

 private:
  void Own() {
    if (view_ == nullptr) return;
    data_.assign(view_, view_ + viewSize_);
    view_ = nullptr;
    viewSize_ = 0;
  }

  std::vector<uint8_t> data_;
  const uint8_t* view_ = nullptr;  // the bytes shown instead of data_
  size_t viewSize_ = 0;
};
