#pragma once

#include "modules/IOWarrior/HIDController.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

// A stand-in for the machine's HID interfaces: the boards it is given, a record of the output
// reports written to a claimed one, and input reports that the test hands to it as its read
// thread would.
class TFakeHIDController final : public IHIDController {
public:
    class TDevice final : public IHIDDevice {
    public:
        explicit TDevice(TFakeHIDController& iOwner) : fOwner(iOwner) {}
        ~TDevice() override {
            std::lock_guard lock(fOwner.fLock);
            fOwner.fClaimed = nullptr;
        }
        void Start(std::function<void(const QByteArray&)> iOnData,
                   std::function<void(int)> iOnError) override {
            std::lock_guard lock(fOwner.fLock);
            fOnData = std::move(iOnData);
            fOnError = std::move(iOnError);
        }
        void Write(const QByteArray& iReport) override {
            // Two writes at once would interleave on the wire.
            if (fWriters.fetch_add(1) != 0)
                fOwner.fOverlaps.fetch_add(1);
            {
                std::lock_guard lock(fOwner.fLock);
                fOwner.fWrites << iReport.toHex(' ');
            }
            fWriters.fetch_sub(1);
        }
        std::function<void(const QByteArray&)> fOnData;
        std::function<void(int)> fOnError;

    private:
        TFakeHIDController& fOwner;
        std::atomic<int> fWriters{0};
    };

    std::vector<THIDDeviceInfo> Enumerate() override {
        std::lock_guard lock(fLock);
        return fBoards;
    }
    std::unique_ptr<IHIDDevice> Claim(const THIDDeviceInfo& iDevice) override {
        std::lock_guard lock(fLock);
        if (fClaimed)
            return nullptr;
        auto device = std::make_unique<TDevice>(*this);
        fClaimed = device.get();
        fClaimedPath = iDevice.Path;
        return device;
    }
    // As the read thread delivers a report (its bytes after the report ID).
    void Report(std::initializer_list<int> iBytes) {
        QByteArray bytes;
        for (const int b : iBytes)
            bytes.append(char(b));
        std::lock_guard lock(fLock);
        ASSERT_NE(fClaimed, nullptr);
        fClaimed->fOnData(bytes);
    }
    void ReadError(int iError) {
        std::lock_guard lock(fLock);
        ASSERT_NE(fClaimed, nullptr);
        fClaimed->fOnError(iError);
    }
    QByteArrayList Writes() {
        std::lock_guard lock(fLock);
        return fWrites;
    }

    std::mutex fLock;
    std::vector<THIDDeviceInfo> fBoards;
    TDevice* fClaimed = nullptr;
    QByteArray fClaimedPath;
    QByteArrayList fWrites;
    std::atomic<int> fOverlaps{0};
};

inline THIDDeviceInfo Board(quint16 iVendor, quint16 iProduct, int iInput, const char* iSerial,
                            const char* iPath) {
    return {iVendor, iProduct, iInput, iInput, QString::fromLatin1(iSerial), QByteArray(iPath)};
}
