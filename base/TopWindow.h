#pragma once

// A top-level window that creates no system window until it is opened; nothing opens it here.
class TopWindow {
public:
	TopWindow() = default;
	virtual ~TopWindow() = default;
	TopWindow(const TopWindow&) = delete;
	TopWindow& operator=(const TopWindow&) = delete;
};
