#pragma once
// COM on the calling thread for as long as the object lives.
#include <objbase.h>

// Only a CoInitialize that counted is undone: a thread that the caller already made a
// multithreaded apartment refuses it, and that apartment is the caller's to end.
class ComApartment {
public:
	ComApartment() : initialised_(SUCCEEDED(CoInitialize(NULL))) {}
	~ComApartment()
	{
		if(initialised_)
			CoUninitialize();
	}
	ComApartment(const ComApartment&) = delete;
	ComApartment& operator=(const ComApartment&) = delete;

private:
	bool initialised_;
};
