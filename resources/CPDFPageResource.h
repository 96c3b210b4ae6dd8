// One named entry of a page's resource dictionary: the name as written, the
// reference it names (empty for a value written in place), the object when it
// was written in place, and the index of the loaded object in the list of its
// kind once it has been loaded or registered.
//
// An object written in place is held through shared ownership: a resource
// dictionary inherited by several pages is copied into each of them, and the
// copies share the object, which is destroyed once, with the last holder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "document/CPDFReference.h"

class CPDFFont;
class CPDFColorSpace;
class CPDFExtGState;
class CPDFXObject;
class CPDFPattern;
class CPDFProperty;
class CPDFShading;

class CPDFPageResource : public CPDFObject {
 public:
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int32_t Index() const { return index_; }
  void SetIndex(int32_t index) { index_ = index; }
  const CPDFReference& Reference() const { return reference_; }
  void SetReference(const CPDFReference& reference) { reference_ = reference; }

 protected:
  CPDFPageResource() = default;
  ~CPDFPageResource() = default;
  CPDFPageResource(const CPDFPageResource&) = default;
  CPDFPageResource& operator=(const CPDFPageResource&) = default;
  CPDFPageResource(CPDFPageResource&&) = default;
  CPDFPageResource& operator=(CPDFPageResource&&) = default;

 private:
  std::string name_;
  int32_t index_ = 0;
  CPDFReference reference_;
};

// The entry of one kind: it holds (and destroys) an object of that kind.
template <class T>
class CPDFTypedPageResource : public CPDFPageResource {
 public:
  using ObjectType = T;

  // An entry that holds an object is used directly, never looked up in a list.
  bool HasObject() const { return object_ != nullptr; }
  T* Object() const { return object_.get(); }
  const std::shared_ptr<T>& SharedObject() const { return object_; }
  // Giving the entry a new object releases the one it held.
  void SetObject(std::shared_ptr<T> object) { object_ = std::move(object); }
  // Hands the object to a new owner (the document list); the entry no longer holds it.
  std::shared_ptr<T> TakeObject() { return std::move(object_); }

 private:
  std::shared_ptr<T> object_;
};

class CPDFFontResource : public CPDFTypedPageResource<CPDFFont> {};
class CPDFColorSpaceResource : public CPDFTypedPageResource<CPDFColorSpace> {};
class CPDFExtGStateResource : public CPDFTypedPageResource<CPDFExtGState> {};
class CPDFXObjectResource : public CPDFTypedPageResource<CPDFXObject> {};
class CPDFPatternResource : public CPDFTypedPageResource<CPDFPattern> {};
class CPDFPropertyResource : public CPDFTypedPageResource<CPDFProperty> {};
class CPDFShadingResource : public CPDFTypedPageResource<CPDFShading> {};
