// The program's side of the page's image decoding (web/page.js puts each decoded atlas
// page in Module.snowPages under its path in the data package).
mergeInto(LibraryManager.library, {
  // $Browser runs the page's preload plugins as the data package unpacks.
  snow_upload_decoded_page__deps: ['$Browser'],
  snow_upload_decoded_page: function(path, w, h) {
    var pages = Module['snowPages'];
    var name = UTF8ToString(path);
    var image = pages && pages[name];
    if (!image) return 0;
    delete pages[name];  // once uploaded, the texture is the only copy
    var gl = GLctx;
    // The browser's bitmap is premultiplied already; WebGL keeps it so.
    gl.pixelStorei(0x9241 /* UNPACK_PREMULTIPLY_ALPHA_WEBGL */, true);
    gl.pixelStorei(0x9243 /* UNPACK_COLORSPACE_CONVERSION_WEBGL */, 0 /* NONE */);
    gl.texImage2D(0x0DE1 /* TEXTURE_2D */, 0, 0x1908 /* RGBA */, 0x1908, 0x1401 /* UNSIGNED_BYTE */, image);
    gl.pixelStorei(0x9241, false);
    HEAP32[w >> 2] = image.width;
    HEAP32[h >> 2] = image.height;
    if (image.close) image.close();
    return 1;
  },
});
