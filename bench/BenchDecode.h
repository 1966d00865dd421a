#pragma once

// The decode floor of the benchmarks that decode audio files: a plain loop of the bench's own
// over libavformat and libavcodec, in the calling process, so that what it costs is the
// decode alone (no command-line tool's start, filter graph or output around it).
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstdint>
#include <memory>
#include <string>

// The frames of the audio stream of iPath, every packet decoded by libavcodec on one thread;
// -1 when the file cannot be opened or decoded.
inline std::int64_t BenchDecodeFrames(const std::string& iPath) {
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, iPath.c_str(), nullptr, nullptr) < 0)
        return -1;
    const std::unique_ptr<AVFormatContext*, void (*)(AVFormatContext**)> format(&opened,
                                                                                avformat_close_input);
    if (avformat_find_stream_info(opened, nullptr) < 0)
        return -1;
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(opened, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || codec == nullptr)
        return -1;
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    const std::unique_ptr<AVCodecContext*, void (*)(AVCodecContext**)> decoderOwner(&decoder,
                                                                                    avcodec_free_context);
    AVPacket* packet = av_packet_alloc();
    const std::unique_ptr<AVPacket*, void (*)(AVPacket**)> packetOwner(&packet, av_packet_free);
    AVFrame* frame = av_frame_alloc();
    const std::unique_ptr<AVFrame*, void (*)(AVFrame**)> frameOwner(&frame, av_frame_free);
    if (decoder == nullptr || packet == nullptr || frame == nullptr ||
        avcodec_parameters_to_context(decoder, opened->streams[stream]->codecpar) < 0)
        return -1;
    decoder->thread_count = 1;
    if (avcodec_open2(decoder, codec, nullptr) < 0)
        return -1;
    std::int64_t frames = 0;
    const auto receive = [&] {
        while (avcodec_receive_frame(decoder, frame) == 0) {
            frames += frame->nb_samples;
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(opened, packet) >= 0) {
        const bool ours = packet->stream_index == stream;
        const int sent = ours ? avcodec_send_packet(decoder, packet) : 0;
        av_packet_unref(packet);
        // A damaged packet is skipped, as a player does; the frames show whether the file decoded.
        if (ours && sent < 0 && sent != AVERROR_INVALIDDATA)
            return -1;
        receive();
    }
    avcodec_send_packet(decoder, nullptr);
    receive();
    return frames;
}
