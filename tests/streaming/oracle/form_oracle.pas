{ The format's reference converter (the Free Pascal runtime's
  ObjectTextToBinary), run by the tests to compare the bytes it writes. }
program form_oracle;
{$mode objfpc}
uses Classes;
var input, output: TFileStream;
begin
  input := TFileStream.Create(ParamStr(1), fmOpenRead);
  output := TFileStream.Create(ParamStr(2), fmCreate);
  ObjectTextToBinary(input, output);
  output.Free;
  input.Free;
end.
