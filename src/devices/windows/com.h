// COM as the Windows devices use it (the system's image codecs): an
// interface released when it goes, and COM set up for a thread meanwhile.
#pragma once

#include <objbase.h>

namespace devices {

template <typename Interface>
class Held {
 public:
  Held() = default;
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  Interface* operator->() const { return pointer_; }
  Interface* get() const { return pointer_; }
  Interface** out() { return &pointer_; }
  void** out_void() { return reinterpret_cast<void**>(&pointer_); }

 private:
  Interface* pointer_ = nullptr;
};

// Joins whatever apartment the thread is in already.
class ComUse {
 public:
  ComUse() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
  ComUse(const ComUse&) = delete;
  ComUse& operator=(const ComUse&) = delete;
  ~ComUse() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }

 private:
  HRESULT result_;
};

}  // namespace devices
